/*
 * Implements the helpers that put the database file tests into a known state and read results
 * back. Files are written and read through separate short-lived kernels with their own clock and
 * prompter, so the session under test is not touched. OrganizerWithDatabase joins them in order:
 * write the file, record it as last opened, open it, load it, then change the model in memory.
 */
#include "database_file_session.h"

#include "core/itm_category.h"
#include "core/itm_category_manager.h"
#include "core/ports/prompter.h"
#include "io/memory_stream.h"
#include "storage/database_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace listora::test {

std::vector<std::string> TopCategories(const TTMFacade& kernel) {
    std::vector<std::string> names;
    const ITMCategory* root = kernel.GetCategoryManager()->GetRoot();
    for (std::int32_t i = 0; i < root->GetChildCount(); ++i) {
        names.push_back(root->GetChild(i)->GetName());
    }
    return names;
}

void WriteDatabase(const std::string& path, const std::string& category, TApplicationKind kind,
                   const std::string& password) {
    ManualClock clock{46100.0};
    SilentPrompter prompter;
    TTMFacade writer(clock, prompter, {}, kind);
    if (!writer.OpenFile(path, true)) {
        throw std::runtime_error("cannot write the test database " + path);
    }
    // The newly created database already has a first category; renaming it instead of adding
    // another keeps the file at one top-level category.
    writer.GetCategoryManager()->GetRoot()->GetChild(0)->SetName(category);
    if (!password.empty()) {
        writer.SetProtected(true);
        writer.SetPassword(password);
    }
    writer.Save();
    writer.CloseFile();
}

void AddCategory(TTMFacade& kernel, const std::string& name) {
    ITMCategory* category = kernel.GetCategoryManager()->GetRoot()->AddChild();
    // Named before the notification, so whoever is notified already finds the final name.
    category->SetName(name);
    kernel.GetCategoryManager()->NotifyCategoryAdded(category);
}

std::vector<std::string> CategoriesInFile(const std::string& path) {
    ManualClock clock{46100.0};
    SilentPrompter prompter;
    TTMFacade reader(clock, prompter, {}, akTeam);
    // Loads from a copy of the bytes in memory, so the reader neither needs nor takes the file's
    // lock.
    reader.SetStream(std::make_unique<MemoryStream>(TempDir::ReadFile(path)));
    if (!reader.Load(false)) {
        return {"<unreadable>"};
    }
    return TopCategories(reader);
}

OrganizerWithDatabase::OrganizerWithDatabase() {
    WriteDatabase(current, "Current", akOrganizer);
    // With no command-line file given, this entry is what leads OpenAtStartUp to current.tqdb.
    session.settings.SetLastOpened(current);
    EXPECT_TRUE(session.commands.OpenAtStartUp(""));
    EXPECT_TRUE(session.commands.LoadAtStartUp());
    AddCategory(session.kernel, "Unsaved");
    // Opening and loading may have changed the caption; from here the counter covers just the
    // test's own actions.
    session.captionChanges = 0;
}

void OrganizerWithDatabase::ExpectCurrentStillOpen() const {
    using Texts = std::vector<std::string>;
    EXPECT_TRUE(session.kernel.IsOpen());
    EXPECT_EQ(session.kernel.GetFilePath(), current);
    EXPECT_EQ(session.settings.LastOpened(), current);
    EXPECT_EQ(session.settings.FileHistory(), Texts{current});
    EXPECT_EQ(TopCategories(session.kernel), (Texts{"Current", "Unsaved"}));
    EXPECT_TRUE(IsDatabaseFileLocked(current));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace listora::test
