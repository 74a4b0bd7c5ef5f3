/*
 * Keeps the task editor's remembered values and list column widths in a settings file. Values
 * travel through a SettingsTable: the write functions fill one and write it out, the read
 * functions load one and copy the results back. Each file function swallows standard exceptions,
 * so a caller is never told of a failure and must have usable values beforehand. The e-mail list
 * is stored as one comma-separated text, newest first, which ties the reader's splitting to the
 * writer's joining.
 */
#include "ui/dialogs/task_editor_history.h"

#include "core/text_toolkit.h"
#include "app/layout_files.h"
#include "app/settings.h"
#include "storage/xml_values.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace listora {

namespace {

using File = TaskEditorFile;

} // namespace

void TaskEditorHistory::AddEmail(const std::string& address) {
    const std::string text(TrimmedAscii(address));
    if (text.empty()) {
        return;
    }
    // Erasing before inserting turns a repeated address into a move to the front. The comparison
    // is exact, so a different letter case counts as another address.
    std::erase(emails, text);
    emails.insert(emails.begin(), text);
    // An eleventh address makes the size 11, and the resize cuts the last, oldest one.
    if (emails.size() > kMaxEmails) {
        emails.resize(kMaxEmails);
    }
}

std::optional<DateTime> ParseHistoryDateTime(const std::string& text) {
    DateParts parts;
    char tail = 0;
    // The trailing %c catches surplus text: six conversions mean an exact fit, while a "Z" after
    // the seconds makes the count 7 and a date without a time stops at 3.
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
    try {
        TSettings settings(file.string());
        SettingsTable stored(File::kTable);
        stored.Read(settings);
        history.categoryId = stored.Text(File::kCategory);
        history.isDueDate = stored.Bool(File::kIsDueDate);
        history.dueDate = ParseHistoryDateTime(stored.Text(File::kDueDate));
        history.dueTime = ParseHistoryDateTime(stored.Text(File::kDueTime));
        const std::string& list = stored.Text(File::kEmails);
        std::size_t start = 0;
        // With "a@x,,b@x" (size 8) start goes 0, 4, 5 and then 9, which ends the loop; the empty
        // middle piece is skipped. Clamping the comma position to the size lets the last piece end
        // without a comma.
        while (start <= list.size() && history.emails.size() < TaskEditorHistory::kMaxEmails) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            const std::string address(TrimmedAscii(list.substr(start, comma - start)));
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
        SettingsTable stored(File::kTable);
        // Lists the keys passed to Write; a date's key joins only when that date is present.
        std::vector<std::size_t> rows = {File::kCategory, File::kEmails};
        stored.Set(File::kCategory, history.categoryId);
        stored.Set(File::kEmails, emails);
        // A date not given keeps the one stored before.
        if (history.dueDate) {
            stored.Set(File::kDueDate, XmlDateTimeText(*history.dueDate));
            rows.push_back(File::kDueDate);
        }
        if (history.dueTime) {
            stored.Set(File::kDueTime, XmlDateTimeText(*history.dueTime));
            rows.push_back(File::kDueTime);
        }
        stored.Set(File::kIsDueDate, history.isDueDate);
        rows.push_back(File::kIsDueDate);
        TSettings settings(file.string());
        stored.Write(settings, nullptr, {}, rows);
    } catch (const std::exception&) {
    }
}

void WriteColumnWidths(const std::filesystem::path& file, const std::string& view,
                       const std::vector<std::pair<std::string, int>>& widths) {
    try {
        TSettings settings(file.string());
        settings.BeginUpdate();
        for (const auto& [column, width] : widths) {
            SettingsTable stored(ColumnWidthSection::kTable, view + "/" + column);
            stored.Set(ColumnWidthSection::kWidth, width);
            stored.Write(settings);
        }
        settings.EndUpdate();
    } catch (const std::exception&) {
    }
}

void ReadColumnWidths(const std::filesystem::path& file, const std::string& view,
                      std::vector<std::pair<std::string, int>>& widths) {
    try {
        TSettings settings(file.string());
        settings.BeginUpdate();
        for (auto& [column, width] : widths) {
            SettingsTable stored(ColumnWidthSection::kTable, view + "/" + column);
            // The given width goes in first, so KeepValue has something to keep when the file
            // holds no width for the column.
            stored.Set(ColumnWidthSection::kWidth, width);
            stored.Read(settings, nullptr, SettingsTable::Absent::KeepValue);
            width = stored.Int(ColumnWidthSection::kWidth);
        }
        settings.EndUpdate();
    } catch (const std::exception&) {
    }
}

} // namespace listora
