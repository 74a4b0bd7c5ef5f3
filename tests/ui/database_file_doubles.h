/*
 * Replaces saving and the user's dialogs with objects that a test scripts beforehand and inspects
 * afterwards. Answers wait in queues and are used up one per request, in the order they were
 * queued. A request is recorded before its answer is looked up, so a cancelled one is recorded
 * too. Saving runs through a kernel held by reference, which therefore has to outlive the saving
 * object.
 */
#pragma once

#include "kernel/facade.h"
#include "storage/database_file.h"
#include "ui/dialogs/database_dialogs.h"
#include "ui/platform/file_dialogs.h"
#include "ui/control/database_saving.h"

#include <cerrno>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace listora::test {

// Saves through the kernel at once, on the calling thread; counts what it was asked and can be made to
// fail as a full disk does.
class SynchronousSaving final : public DatabaseSaving {
public:
    explicit SynchronousSaving(TTMFacade& kernel) : m_kernel(kernel) {}

    // The count goes up before the attempt, so a failed save is counted as well. The exception
    // stops here and only its text is kept; the caller sees a normal return.
    void SaveInBackground() override {
        ++backgroundSaves;
        try {
            Save();
        } catch (const std::exception& error) {
            reportedFailures.emplace_back(error.what());
        }
    }
    // Unlike in the background save, a failure passes through to the caller.
    void SaveAndWait() override {
        ++waitedSaves;
        Save();
    }
    void WaitForPendingWrite() override { ++waits; }

    bool failSaves = false;
    int backgroundSaves = 0;
    int waitedSaves = 0;
    int waits = 0;
    std::vector<std::string> reportedFailures;

private:
    void Save() {
        if (failSaves) {
            // Thrown before the kernel is called, so a failing save writes nothing through it.
            throw DatabaseFileError(ENOSPC, "Cannot save the database (writing): No space left on device");
        }
        m_kernel.Save();
    }

    TTMFacade& m_kernel;
};

// Answers file dialogs from a script (an empty script cancels) and records each request.
class ScriptedFileDialogs final : public FileDialogs {
public:
    void AnswerNext(const std::string& path) { m_answers.emplace_back(QString::fromStdString(path)); }
    void CancelNext() { m_answers.emplace_back(std::nullopt); }

    std::optional<QString> AskSaveFileName(const FileDialogRequest& request) override { return Answer(request); }
    std::optional<QString> AskOpenFileName(const FileDialogRequest& request) override { return Answer(request); }

    std::vector<FileDialogRequest> requests;

private:
    std::optional<QString> Answer(const FileDialogRequest& request) {
        requests.push_back(request);
        // An exhausted script and a queued cancel both give nullopt, but a queued cancel can have
        // further answers waiting behind it.
        if (m_answers.empty()) {
            return std::nullopt;
        }
        // Copied before the pop, which destroys the element that front() refers to.
        std::optional<QString> answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::deque<std::optional<QString>> m_answers;
};

// Answers the new-database and password windows from scripts (empty scripts cancel) and records what
// they were shown.
class ScriptedDatabaseDialogs final : public DatabaseDialogs {
public:
    void AnswerNewPath(const std::string& path) { m_paths.emplace_back(path); }
    void CancelNewPath() { m_paths.emplace_back(std::nullopt); }
    void AnswerPassword(bool rightOneGiven) { m_passwords.push_back(rightOneGiven); }

    std::optional<std::string> AskNewDatabasePath(const std::string& proposed) override {
        proposedPaths.push_back(proposed);
        if (m_paths.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = m_paths.front();
        m_paths.pop_front();
        return answer;
    }
    // No password is compared here: the queued flag is the verdict, and the stored password is
    // only recorded.
    bool AskDatabasePassword(const std::string& stored) override {
        askedPasswords.push_back(stored);
        if (m_passwords.empty()) {
            return false;
        }
        const bool answer = m_passwords.front();
        m_passwords.pop_front();
        return answer;
    }

    std::vector<std::string> proposedPaths;
    std::vector<std::string> askedPasswords;

private:
    std::deque<std::optional<std::string>> m_paths;
    std::deque<bool> m_passwords;
};

} // namespace listora::test
