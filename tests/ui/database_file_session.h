#pragma once

#include "app/application_prop_manager.h"
#include "core/clock.h"
#include "kernel/facade.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/control/database_file_commands.h"
#include "ui/platform/program_folders.h"
#include "database_file_doubles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace listora::test {

// One run of the program of the given kind over a temporary home: its folders, settings, kernel and the
// database file commands, with scripted dialogs, a scripted prompter and saving on the calling thread.
struct DatabaseFileSession {
    explicit DatabaseFileSession(TApplicationKind kind, const std::filesystem::path& home)
        : kind(kind),
          folders(ProgramFolders::ForEdition(
              "planora", home / "bin" / "planora",
              [home](const char* name) { return std::string(name) == "HOME" ? home.string() : std::string(); })),
          kernel(clock, prompter, {}, kind), settings(kind, folders.SettingsFilePath().string(),
                                                      folders.DataFolder().string(), (home / "secret.key").string()),
          saving(kernel), commands(kernel, settings, folders, prompter, fileDialogs, databaseDialogs, saving) {
        folders.CreateFolders();
        std::filesystem::create_directories(home / "Documents");
        commands.SetDocumentsFolder((home / "Documents").string());
        kernel.SetPasswordCheck(commands.PasswordPromptCallback());
        commands.SetOnCaptionChanged([this] { ++captionChanges; });
        commands.SetOnLeavingDatabase([this] { events.push_back("leaving " + kernel.GetFilePath().string()); });
        commands.SetOnApplyNote([this] { events.push_back("apply note"); });
    }

    std::string DataFile(const std::string& name) const { return (folders.DataFolder() / name).string(); }

    TApplicationKind kind;
    ProgramFolders folders;
    ManualClock clock{46100.0 + 9.5 / 24.0};
    ScriptedPrompter prompter;
    TTMFacade kernel;
    TTMApplicationPropManager settings;
    SynchronousSaving saving;
    ScriptedFileDialogs fileDialogs;
    ScriptedDatabaseDialogs databaseDialogs;
    DatabaseFileCommands commands;
    int captionChanges = 0;
    std::vector<std::string> events;
};

// The names of the top-level categories the kernel holds.
std::vector<std::string> TopCategories(const TTMFacade& kernel);

// Writes a database of the given kind whose only top-level category is named `category` (unprotected,
// or protected by `password`).
void WriteDatabase(const std::string& path, const std::string& category, TApplicationKind kind = akSingleUser,
                   const std::string& password = {});

// Adds a top-level category to the kernel's model (a change no file holds yet).
void AddCategory(TTMFacade& kernel, const std::string& name);

// The top-level categories of the database file at path, as its bytes are now (read past any lock).
std::vector<std::string> CategoriesInFile(const std::string& path);

// An organizer with the database "current.tqdb" (category "Current") open and loaded, and one change in
// memory that no file holds yet: a category "Unsaved".
struct OrganizerWithDatabase {
    OrganizerWithDatabase();

    // The current database is "current.tqdb" still, locked, with its unsaved change kept.
    void ExpectCurrentStillOpen() const;

    TempDir home;
    DatabaseFileSession session{akOrganizer, home.Path()};
    const std::string current = home.File("current.tqdb");
};

// Creates or replaces the file at path with these bytes.
void WriteBytes(const std::string& path, const std::string& bytes);

} // namespace listora::test
