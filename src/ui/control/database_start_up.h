#pragma once

#include <string>

namespace listora {

class DatabaseFileCommands;

// Which database the program works on when it starts: in Listora the one database of its own folder (made
// when missing); in the editions with named databases the file named on the command line, else the one
// last opened, else Listora's old database copied over, else a new one the user names. The start-up half
// of the database file commands, working on their kernel, settings, folders and dialogs.
class DatabaseStartUp {
public:
    explicit DatabaseStartUp(DatabaseFileCommands& files);

    // See DatabaseFileCommands::OpenAtStartUp and LoadAtStartUp.
    bool Open(const std::string& commandLinePath);
    bool Load();

private:
    bool OpenSingleDatabase();
    void ChooseDatabase(const std::string& commandLinePath);
    void MigrateOldDatabase();
    void AskForNewDatabase();
    // Creates the file and writes an empty database into it, then lets it go.
    void WriteNewDatabase(const std::string& path);

    DatabaseFileCommands& m_files;
};

} // namespace listora
