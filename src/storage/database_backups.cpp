/*
 * Keeps dated copies of a database file in a folder named after its stem and thins them out by
 * age. The folder itself is the only record: each listing reads it again and takes a copy's moment
 * from its file name, so the names written by CopyInto must stay readable by MomentOfName.
 * BeforeSave makes the day's first copy and then thins the backups folder, while a direct MakeCopy
 * leaves that folder unthinned and trims only the extra one. Thinning relies on the lists being
 * sorted newest first.
 */
#include "storage/database_backups.h"

#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/private_folder.h"
#include "io/file_stream.h"
#include "io/stream_error.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".tqdb";

// The number must fill the whole text: from_chars alone would take "1x" as 1, so the end position
// is compared too.
bool ReadNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "<stem>-YYYY-MM-DD[-HHMMSS].tqdb" gives the moment; anything else nothing.
bool MomentOfName(const std::string& name, const std::string& stem, DateTime& made) {
    const std::string start = stem + "-";
    if (!name.starts_with(start) || !name.ends_with(kExtension)) {
        return false;
    }
    // The prefix ends in "-", which the extension does not contain, so the two cannot overlap in a
    // name and the length subtracted here cannot wrap below zero.
    const std::string_view rest =
        std::string_view(name).substr(start.size(), name.size() - start.size() - std::string_view(kExtension).size());
    // Ten characters are a date such as "2024-03-05", seventeen a date and time such as
    // "2024-03-05-142530". Checking this first keeps the fixed positions read below within the
    // text.
    if (rest.size() != 10 && rest.size() != 17) {
        return false;
    }
    DateParts parts;
    if (rest[4] != '-' || rest[7] != '-' || !ReadNumber(rest.substr(0, 4), parts.year) ||
        !ReadNumber(rest.substr(5, 2), parts.month) || !ReadNumber(rest.substr(8, 2), parts.day) ||
        !IsValidDate(parts.year, parts.month, parts.day)) {
        return false;
    }
    if (rest.size() == 17) {
        if (rest[10] != '-' || !ReadNumber(rest.substr(11, 2), parts.hour) ||
            !ReadNumber(rest.substr(13, 2), parts.minute) || !ReadNumber(rest.substr(15, 2), parts.second) ||
            parts.hour > 23 || parts.minute > 59 || parts.second > 59) {
            return false;
        }
    }
    made = EncodeDateTime(parts);
    return true;
}

[[noreturn]] void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// The copies of the database in the folder, newest first.
std::vector<DatabaseBackup> ListIn(const fs::path& folder, const fs::path& database) {
    std::vector<DatabaseBackup> copies;
    const std::string stem = database.stem().string();
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so a database without a backup folder yet simply has no copies.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        DatabaseBackup copy;
        if (!entry.is_regular_file(error) || !MomentOfName(entry.path().filename().string(), stem, copy.made)) {
            continue;
        }
        copy.file = entry.path();
        copy.size = entry.file_size(error);
        copies.push_back(copy);
    }
    // BeforeSave, MakeCopy and RemoveUnkept depend on this order: they take the front as the
    // newest copy or drop what comes late in the list.
    std::sort(copies.begin(), copies.end(),
              [](const DatabaseBackup& a, const DatabaseBackup& b) { return a.made > b.made; });
    return copies;
}

} // namespace

// The clock is held by reference and must outlive this object.
DatabaseBackups::DatabaseBackups(fs::path backupsRoot, const Clock& clock, ExtraBackupFolder extra)
    : m_root(std::move(backupsRoot)), m_clock(clock), m_extra(std::move(extra)) {}

fs::path DatabaseBackups::FolderFor(const fs::path& database) const {
    return m_root / database.stem();
}

std::vector<DatabaseBackup> DatabaseBackups::List(const fs::path& database) const {
    return ListIn(FolderFor(database), database);
}

std::vector<DatabaseBackup> DatabaseBackups::ListExtra(const fs::path& database) const {
    if (!m_extra.IsSet()) {
        return {};
    }
    return ListIn(m_extra.folder / database.stem(), database);
}

void DatabaseBackups::BeforeSave(const fs::path& database) const {
    std::error_code error;
    // A size that cannot be read does not compare equal to 0, so such a file goes on to MakeCopy,
    // where a failure to read it is reported.
    if (!fs::is_regular_file(database, error) || fs::file_size(database, error) == 0) {
        return;
    }
    const DateTime today = m_clock.Today();
    const std::vector<DatabaseBackup> copies = List(database);
    if (copies.empty() || DatePart(copies.front().made) != today) {
        // The copy comes first: if it throws, no older copy has been removed.
        MakeCopy(database);
        RemoveUnkept(database);
    }
}

fs::path DatabaseBackups::MakeCopy(const fs::path& database) const {
    const fs::path made = CopyInto(m_root, database);
    if (m_extra.IsSet()) {
        // The extra folder is the user's (a synced folder, a drive): only the database's folder in it is
        // made private, the folder itself is left as it is.
        std::error_code error;
        // CopyInto creates the root only when it is the backups folder, so the extra folder has to
        // exist before the call below.
        fs::create_directories(m_extra.folder, error);
        if (error) {
            Fail(error.value(), "Cannot make the backup folder \"" + m_extra.folder.string() + "\"");
        }
        CopyInto(m_extra.folder, database);
        const std::vector<DatabaseBackup> copies = ListExtra(database);
        // Everything past the newest m_extra.copies goes: with 3 to keep and 5 present, indexes 3
        // and 4 are removed. IsSet has ensured the number is above zero, so the cast cannot wrap.
        for (std::size_t i = static_cast<std::size_t>(m_extra.copies); i < copies.size(); ++i) {
            std::error_code ignored;
            fs::remove(copies[i].file, ignored);
        }
    }
    return made;
}

fs::path DatabaseBackups::CopyInto(const fs::path& root, const fs::path& database) const {
    const fs::path folder = root / database.stem();
    std::string why;
    if ((root == m_root && !MakePrivateFolder(root, &why)) || !MakePrivateFolder(folder, &why)) {
        Fail(EACCES, why);
    }
    // "yyyy-MM-ddTHH:mm:ss": the day, and the time without its colons when the day has a copy already.
    const std::string now = ToIsoText(m_clock.Now());
    const std::string stem = database.stem().string();
    fs::path target = folder / (stem + "-" + now.substr(0, 10) + kExtension);
    std::error_code error;
    if (fs::exists(target, error)) {
        // For "2024-03-05T14:25:30" the three pieces are "14", "25" and "30", which gives
        // "-2024-03-05-142530" after the stem, the longer form MomentOfName accepts.
        target = folder / (stem + "-" + now.substr(0, 10) + "-" + now.substr(11, 2) + now.substr(14, 2) +
                           now.substr(17, 2) + kExtension);
    }

    try {
        FileStream source(database, FileMode::Read);
        struct stat info {};
        // Asking the open descriptor rather than the path takes the mode from the very file being
        // read, even if another is renamed over the path meanwhile.
        if (::fstat(source.Descriptor(), &info) != 0) {
            Fail(errno, "Cannot read \"" + database.string() + "\" for its backup");
        }
        // A protected database's copy stays as private as the database: it takes the file's permission bits.
        AtomicFileOptions options;
        options.followLink = false;
        options.newFileMode = info.st_mode & 0777;
        options.modeLimit = info.st_mode & 0777;
        AtomicFile copy(target.string(), options);
        char buffer[1 << 16];
        for (std::size_t got = 0; (got = source.Read(buffer, sizeof buffer)) > 0;) {
            copy.Write(std::string_view(buffer, got));
        }
        // The copy gets its final name only here, so a read that fails halfway leaves no partial
        // file that a listing would count as a backup.
        copy.Commit();
    } catch (const StreamError& failure) {
        Fail(failure.code().value(), "Cannot read \"" + database.string() + "\" for its backup");
    }
    return target;
}

void DatabaseBackups::RemoveUnkept(const fs::path& database) const {
    const std::vector<DatabaseBackup> copies = List(database);
    std::set<int> days;
    std::set<int> weeks;
    for (const DatabaseBackup& copy : copies) {
        const int day = ToDayCountFromYearOne(copy.made);
        int isoYear = 0;
        // Year and week form one key, 202501 for week 1 of ISO year 2025, so equal week numbers of
        // different years stay apart.
        const int week = IsoWeekNumber(copy.made, &isoYear) + isoYear * 100;
        // Newest first: the first copy seen of a day or week is the one kept for it.
        bool kept = false;
        // Days fill up first, and weeks count only once they are full. With one copy on each of 20
        // days in a row, the newest 14 stay as days; the other 6 fall in one or two ISO weeks, and
        // the newest of each stays. A second copy of a day already counted matches neither branch.
        if (days.size() < static_cast<std::size_t>(kDailyCopies) && !days.contains(day)) {
            days.insert(day);
            kept = true;
        } else if (days.size() >= static_cast<std::size_t>(kDailyCopies) &&
                   weeks.size() < static_cast<std::size_t>(kWeeklyCopies) && !weeks.contains(week) &&
                   !days.contains(day)) {
            weeks.insert(week);
            kept = true;
        }
        // A copy that cannot be removed does not stop the save; it is listed again and retried at
        // the next thinning.
        if (!kept) {
            std::error_code ignored;
            fs::remove(copy.file, ignored);
        }
    }
}

} // namespace listora
