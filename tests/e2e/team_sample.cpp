// Writes a team database for the end-to-end runs: the sample database (the resource "Ann" assigned to
// "Write report") with two more resources, "Bob" (Tester) and "Cid", that nothing is assigned to, and no
// work filter, so that the grid shows both tasks.
#include "core/clock.h"
#include "core/itm_filter_item.h"
#include "core/itm_filter_manager.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "kernel/facade.h"
#include "support/database_writer.h"
#include "support/scripted_prompter.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: team_sample FILE\n";
        return 2;
    }
    listora::test::SampleOptions options;
    options.applicationKind = 2;
    {
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out << listora::test::WriteSampleDatabase(21, options);
        if (!out) {
            std::cerr << "cannot write " << argv[1] << "\n";
            return 1;
        }
    }
    listora::ManualClock clock(46100.0);
    listora::test::ScriptedPrompter prompter;
    listora::TTMFacade kernel(clock, prompter, {}, listora::akTeam);
    if (!kernel.OpenFile(argv[1]) || !kernel.Load(false)) {
        std::cerr << "cannot read " << argv[1] << " back\n";
        return 1;
    }
    listora::ITMResourceManager& resources = *kernel.GetResourceManager();
    listora::ITMResource* bob = resources.CreateResource();
    bob->SetName("Bob");
    bob->SetJobTitle("Tester");
    bob->SetEMail("bob@example.org");
    listora::ITMResource* cid = resources.CreateResource();
    cid->SetName("Cid");
    cid->SetEMail("cid@example.org");
    kernel.GetFilterManager()->GetWorkItem()->RemoveFields(true);
    kernel.Save();
    kernel.CloseFile();
    return 0;
}
