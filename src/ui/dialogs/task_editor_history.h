#pragma once

#include "core/date_time.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace listora {

// What the task editor remembers between showings in its placement file: the last category, due date
// and "Due date" choice (section "History") that a new task starts from, and the last e-mail addresses
// (section "MRU", key "EH").
struct TaskEditorHistory {
    static constexpr std::size_t kMaxEmails = 10;

    std::string categoryId;
    bool isDueDate = false;
    std::optional<DateTime> dueDate;
    std::optional<DateTime> dueTime;
    // Newest first.
    std::vector<std::string> emails;

    // Puts the address first, once; the oldest beyond kMaxEmails is dropped. Blank text changes nothing.
    void AddEmail(const std::string& address);
};

// A file that is missing or cannot be read gives an empty history.
TaskEditorHistory ReadTaskEditorHistory(const std::filesystem::path& file);
// Errors are dropped: remembering is not worth a message.
void WriteTaskEditorHistory(const std::filesystem::path& file, const TaskEditorHistory& history);

// "yyyy-mm-dd hh:nn:ss"; none for any other text.
std::optional<DateTime> ParseHistoryDateTime(const std::string& text);

// The widths of a list's columns, by column name, in the section "<view>/<column>", key "Width".
void WriteColumnWidths(const std::filesystem::path& file, const std::string& view,
                       const std::vector<std::pair<std::string, int>>& widths);
// A width that is absent stays as given.
void ReadColumnWidths(const std::filesystem::path& file, const std::string& view,
                      std::vector<std::pair<std::string, int>>& widths);

} // namespace listora
