/*
 * Keeps the task editor's last choices, its recent e-mail addresses and list column widths in a
 * settings file. Nothing is held between calls: a read or write opens its own TSettings on the
 * given path, and the caller owns the data. Reading and writing use the same sections and keys, so
 * a key changed on one side must change on the other. Exceptions derived from std::exception end
 * here, which leaves the caller with defaults or with what was read so far.
 */
#include "ui/dialogs/task_editor_history.h"

#include "app/settings.h"
#include "storage/xml_values.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace listora {

namespace {

constexpr const char* kHistory = "History";
constexpr const char* kMru = "MRU";

// Cuts spaces and tabs at both ends only; line breaks stay. Text made of nothing else gives an
// empty string, which callers treat as no address.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

void TaskEditorHistory::AddEmail(const std::string& address) {
    const std::string text = Trimmed(address);
    if (text.empty()) {
        return;
    }
    // Removing the equal entry before inserting moves a repeated address to the front instead of
    // doubling it. The comparison is exact, so a different letter case counts as another address.
    std::erase(emails, text);
    emails.insert(emails.begin(), text);
    if (emails.size() > kMaxEmails) {
        emails.resize(kMaxEmails);
    }
}

std::optional<DateTime> ParseHistoryDateTime(const std::string& text) {
    DateParts parts;
    char tail = 0;
    // The extra %c catches trailing text: a clean match converts six fields, while "2024-05-01
    // 10:00:00x" converts seven and is refused. The widths are upper limits, so a one-digit month
    // passes too.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &parts.year, &parts.month, &parts.day, &parts.hour,
                    &parts.minute, &parts.second, &tail) != 6) {
        return std::nullopt;
    }
    try {
        if (!IsValidDate(parts.year, parts.month, parts.day)) {
            return std::nullopt;
        }
        return EncodeDateTime(parts);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TaskEditorHistory ReadTaskEditorHistory(const std::filesystem::path& file) {
    TaskEditorHistory history;
    // Fields are filled one by one, so an exception midway keeps the values already read and
    // leaves the rest at their defaults.
    try {
        const TSettings settings(file.string());
        history.categoryId = settings.ReadValue(kHistory, "Category", std::string());
        history.isDueDate = settings.ReadValue(kHistory, "IsDueDate", false);
        history.dueDate = ParseHistoryDateTime(settings.ReadValue(kHistory, "DueDate1", std::string()));
        history.dueTime = ParseHistoryDateTime(settings.ReadValue(kHistory, "DueTime1", std::string()));
        const std::string list = settings.ReadValue(kMru, "EH", std::string());
        std::size_t start = 0;
        while (start <= list.size() && history.emails.size() < TaskEditorHistory::kMaxEmails) {
            // Without a further comma, find gives npos, which is clamped to the list's size. For
            // "a@x, b@y" (8 characters) the pieces are 0-2 and 4-7; start then becomes 9 and the
            // loop ends.
            const std::size_t comma = std::min(list.find(',', start), list.size());
            const std::string address = Trimmed(list.substr(start, comma - start));
            if (!address.empty()) {
                history.emails.push_back(address);
            }
            start = comma + 1;
        }
    } catch (const std::exception&) {
    }
    return history;
}

void WriteTaskEditorHistory(const std::filesystem::path& file, const TaskEditorHistory& history) {
    std::string emails;
    for (const std::string& address : history.emails) {
        emails += (emails.empty() ? "" : ",") + address;
    }
    try {
        TSettings settings(file.string());
        settings.BeginUpdate();
        settings.WriteValue(kHistory, "Category", history.categoryId);
        settings.WriteValue(kMru, "EH", emails);
        // A date without a value is skipped rather than written as empty text, so this call does
        // not touch its key.
        if (history.dueDate) {
            settings.WriteValue(kHistory, "DueDate1", XmlDateTimeText(*history.dueDate));
        }
        if (history.dueTime) {
            settings.WriteValue(kHistory, "DueTime1", XmlDateTimeText(*history.dueTime));
        }
        settings.WriteValue(kHistory, "IsDueDate", history.isDueDate);
        settings.EndUpdate();
    } catch (const std::exception&) {
    }
}

void WriteColumnWidths(const std::filesystem::path& file, const std::string& view,
                       const std::vector<std::pair<std::string, int>>& widths) {
    try {
        TSettings settings(file.string());
        settings.BeginUpdate();
        for (const auto& [column, width] : widths) {
            settings.WriteValue(view + "/" + column, "Width", width);
        }
        settings.EndUpdate();
    } catch (const std::exception&) {
    }
}

void ReadColumnWidths(const std::filesystem::path& file, const std::string& view,
                      std::vector<std::pair<std::string, int>>& widths) {
    try {
        const TSettings settings(file.string());
        for (auto& [column, width] : widths) {
            // The current width doubles as the default, which is how an absent key leaves it
            // unchanged.
            width = settings.ReadValue(view + "/" + column, "Width", width);
        }
    } catch (const std::exception&) {
    }
}

} // namespace listora
