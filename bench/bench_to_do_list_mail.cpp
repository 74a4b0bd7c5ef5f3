// Send To Do List for 200 resources to an SMTP server on this machine, through the program's own path:
// the messages built on the user interface's thread, the session on the worker behind the progress
// dialog. Beside the total time, a 1 ms timer on the user interface's thread measures how long its event
// loop was held up at most (the longest gap between two ticks), the building of the messages included;
// the window must keep answering throughout (target: under 50 ms).

// The model's headers come before any Qt header: Qt's keywords would clash with their names.
#include "app/application_prop_manager.h"
#include "bench_support.h"
#include "core/itm_assignment_manager.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task.h"
#include "core/itm_task_manager.h"
#include "exchange/mail_queue.h"
#include "exchange/task_mail.h"
#include "qt_bench_main.h"
#include "support/python_service.h"

#include "ui/shell/task_mail_sending.h"
#include "ui/shell/to_do_list_transfers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace listora {

namespace {

namespace fs = std::filesystem;

constexpr int kResources = 200;
constexpr int kTasksPerResource = 12;

struct TeamOffice {
    listora::bench::Surroundings s;
    fs::path folder = fs::temp_directory_path() / ("listora-bench-mail-" + std::to_string(::getpid()));
    fs::path inbox = folder / "inbox";
    TTMApplicationPropManager settings{akTeam, "", "", (folder / "secret.key").string()};
    std::vector<ITMResource*> resources;

    TeamOffice() {
        fs::create_directories(inbox);
        fs::create_directories(folder / "tmp");
        ITMTaskManager& tasks = *s.kernel.GetTaskManager();
        ITMAssignmentManager& assignments = *s.kernel.GetAssignmentManager();
        for (int r = 0; r < kResources; ++r) {
            ITMResource* resource = s.kernel.GetResourceManager()->CreateResource();
            resource->SetName("Resource " + std::to_string(r));
            resource->SetEMail("resource" + std::to_string(r) + "@example.org");
            resources.push_back(resource);
            for (int t = 0; t < kTasksPerResource; ++t) {
                ITMTask* task = tasks.CreateTask();
                task->SetName("Task " + std::to_string(t) + " of resource " + std::to_string(r) +
                              ": call the supplier and check the delivery");
                task->SetIsDueDate(true);
                task->SetDueDate(listora::EncodeDate(2026, 12, 17 + t % 10) + listora::EncodeTime(9 + t % 8, 0));
                assignments.Assign(task, resource);
            }
        }
    }
    ~TeamOffice() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void EmptyInbox() const {
        for (const auto& entry : fs::directory_iterator(inbox)) {
            fs::remove(entry.path());
        }
    }
    int Received() const {
        return static_cast<int>(std::distance(fs::directory_iterator(inbox), fs::directory_iterator()));
    }
};

void BM_SendToDoListsToTwoHundredResources(benchmark::State& state) {
    TeamOffice office;
    listora::test::PythonService server("smtp_server.py", {office.inbox.string()});
    office.settings.SetSmtpHost("127.0.0.1");
    office.settings.SetSmtpPort(server.Port());
    office.settings.SetSmtpSenderEMail("office@example.org");
    listora::ToDoListTransferCommands commands(
        office.s.kernel, office.s.kernel.Context(), office.s.prompter, office.settings,
        listora::TransferPlaces{office.folder / "smtp.log", office.folder / "ftp.log", office.folder / "tmp", 60});

    qint64 longestGap = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 lastTick = 0;
        longestGap = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        });
        clock.start();
        ticks.start(1);
        // A tick before the command: the gap the command causes is measured from the loop's last turn.
        QApplication::processEvents();
        commands.SendToDoLists(office.resources);
        const qint64 end = clock.nsecsElapsed();
        longestGap = std::max(longestGap, end - lastTick);
        state.PauseTiming();
        if (office.Received() != kResources || !commands.Mail().Messages().empty()) {
            state.SkipWithError("not every to-do list arrived");
            break;
        }
        office.EmptyInbox();
        state.counters["longest_gap_ms"] = static_cast<double>(longestGap) / 1e6;
        state.ResumeTiming();
    }
}
// The part of it that runs on the user interface's thread: the 200 messages built from the model.
void BM_BuildTwoHundredToDoListMails(benchmark::State& state) {
    TeamOffice office;
    listora::MailQueue queue(office.s.prompter, nullptr);
    listora::TaskMailer mailer(office.s.kernel, office.s.kernel.Context(), office.s.prompter, queue);
    const listora::TaskMailOptions options =
        listora::TaskMailOptionsOf(office.settings, (office.folder / "tmp").string());
    for (auto _ : state) {
        mailer.QueueToDoLists(office.resources, options);
        state.PauseTiming();
        queue.ClearMailQueue();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTwoHundredToDoListMails)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_SendToDoListsToTwoHundredResources)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

} // namespace listora

int main(int argc, char** argv) {
    return listora::bench::RunWithQtApplication<QApplication>(argc, argv);
}
