#pragma once

#include "core/clock.h"
#include "kernel/facade.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listora::test {

// A kernel over a temporary folder, with a settable clock and a scripted prompter.
struct FacadeHarness {
    ManualClock clock{46100.0 + 9.5 / 24.0};
    ScriptedPrompter prompter;
    TempDir folder;
    TTMFacade kernel{clock, prompter};

    // Writes bytes as the database file "tm_date.dat" and returns its path.
    std::string Database(const std::string& bytes) const { return folder.WriteFile("tm_date.dat", bytes); }
    std::string DatabasePath() const { return folder.File("tm_date.dat"); }
};

// A text of everything the kernel's model holds that a database file carries, one line per item, so
// two models can be compared whole. Without ids, items made afresh by each reading compare equal.
// An empty rich-text note reads as the plain one, as the note editor shows it.
std::string SummarizeModel(const TTMFacade& kernel, bool withIds = true);

// The one message a damaged database file gives: the read error, the file and what is wrong with it.
::testing::AssertionResult IsDamagedFileMessage(const std::vector<std::string>& texts, const std::string& path);

} // namespace listora::test
