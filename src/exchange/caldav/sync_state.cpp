/*
 * Keeps what the last synchronisation knew in a text file of tab-separated lines, and computes the
 * fingerprints and file names that go with it. Save escapes each stored value and writes a header,
 * the collection, the token and one line per object; Load checks the header, splits each line into
 * fields and only then unescapes them. Damaged content throws instead of yielding a partial state.
 * One running hash serves both the object fingerprints and the state file names.
 */
#include "exchange/caldav/sync_state.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/atomic_file.h"
#include "core/regular_file.h"

namespace listora {

namespace {

// Must change along with the fields of an object line, since Load derives the expected field count
// from it.
constexpr std::string_view kHeader = "listora-sync 2";
// Written by earlier versions: object lines without the change mark.
constexpr std::string_view kHeaderWithoutMarks = "listora-sync 1";
constexpr std::size_t kLargestStateFile = 512u * 1024u * 1024u;

// Tabs and line breaks separate fields and lines, so they may not appear in a value; '%' is
// escaped to keep the result reversible. A tab between a and b becomes "a%09b", and "50%" becomes
// "50%25". Bytes from 0x80 up pass unchanged, which leaves UTF-8 text as it is.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control characters
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || byte < 0x20 || byte == 0x7f) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned>(byte));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string Unescaped(std::string_view text, const std::string& path) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie within the text: "%41" decodes to "A", while "%4" at the end is
        // refused.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            throw std::runtime_error("The sync state file \"" + path + "\" is damaged (a bad escape).");
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Empty fields are kept, so "token" followed by a tab gives two fields, the second empty. There is
// at least one field even for an empty line, which lets Load read fields[0] unchecked. The views
// point into the caller's text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// Takes the hash so far, so feeding pieces one after another gives the same result as feeding them
// joined.
std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Padded to 16 digits: 255 becomes "00000000000000ff".
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

SyncState SyncState::Load(const std::filesystem::path& path) {
    bool missing = false;
    const std::optional<std::string> bytes = ReadRegularFile(path, kLargestStateFile, &missing);
    SyncState state;
    if (!bytes) {
        // No file means no synchronisation yet. An existing file that cannot be read must throw,
        // or the merge would treat every object as never synchronised.
        if (missing) {
            return state;
        }
        throw std::runtime_error("Cannot read the sync state file \"" + path.string() + "\".");
    }
    const std::string where = path.string();
    const std::string_view text = *bytes;
    std::size_t start = 0;
    bool first = true;
    std::size_t objectFields = 6;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // Save ends every line with a line break, so a last line without one shows that the file
        // was cut.
        if (end == std::string_view::npos) {
            throw std::runtime_error("The sync state file \"" + where + "\" is cut short.");
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            if (line == kHeaderWithoutMarks) {
                // Objects from such a file get an empty mark, which makes the merge render their
                // tasks again instead of relying on the stored fingerprint. The next Save writes
                // the current format.
                objectFields = 5;
            } else if (line != kHeader) {
                throw std::runtime_error("\"" + where + "\" is no sync state file of this program.");
            }
            first = false;
            continue;
        }
        const std::vector<std::string_view> fields = Fields(line);
        if (fields[0] == "collection" && fields.size() == 2) {
            state.collection = Unescaped(fields[1], where);
        } else if (fields[0] == "token" && fields.size() == 2) {
            state.token = Unescaped(fields[1], where);
        } else if (fields[0] == "object" && fields.size() == objectFields) {
            state.objects[Unescaped(fields[1], where)] =
                SyncedObject{Unescaped(fields[2], where), Unescaped(fields[3], where), Unescaped(fields[4], where),
                             objectFields > 5 ? Unescaped(fields[5], where) : std::string()};
        } else {
            throw std::runtime_error("The sync state file \"" + where + "\" is damaged (an unknown line).");
        }
    }
    if (first) {
        throw std::runtime_error("The sync state file \"" + where + "\" is empty.");
    }
    return state;
}

void SyncState::Save(const std::filesystem::path& path) const {
    std::error_code ignored;
    // The error is dropped because the write below is attempted either way; a path without a
    // folder, for one, has an empty parent.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::string text(kHeader);
    text += "\ncollection\t" + Escaped(collection) + "\ntoken\t" + Escaped(token) + "\n";
    for (const auto& [href, object] : objects) {
        text += "object\t" + Escaped(href) + '\t' + Escaped(object.uid) + '\t' + Escaped(object.etag) + '\t' +
                Escaped(object.fingerprint) + '\t' + Escaped(object.mark) + '\n';
    }
    WriteFileAtomically(path.string(), text, PrivateFileOptions());
}

// The hash of the full path separates databases of the same name in different folders, and
// resolving the path first lets a relative path or a symbolic link lead to the same state file.
// Changing the hash or its start value would leave existing state files unfound.
std::filesystem::path SyncStatePath(const std::filesystem::path& folder, const std::filesystem::path& database) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(database), ignored);
    // Resolving can fail and return an empty path; the plain absolute path then serves.
    if (absolute.empty()) {
        absolute = std::filesystem::absolute(database);
    }
    const std::string name = absolute.filename().string();
    return folder / (name + "-" + Hex(Fnv1a(0xcbf29ce484222325ULL, absolute.string())) + ".sync");
}

// Hashes the object line by line, line ends included, so two renderings compare equal when they
// differ just in DTSTAMP, which tells when the object was made and not what the task holds. The
// result is never empty, even for empty input, so an empty stored fingerprint matches no object.
std::string SyncFingerprint(std::string_view calendarObject) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    std::size_t start = 0;
    while (start < calendarObject.size()) {
        auto end = calendarObject.find('\n', start);
        if (end == std::string_view::npos) {
            // A last line without a line break still counts: substr stops at the end of the text,
            // and start then passes it and ends the loop.
            end = calendarObject.size();
        }
        const std::string_view line = calendarObject.substr(start, end + 1 - start);
        if (!line.starts_with("DTSTAMP")) {
            hash = Fnv1a(hash, line);
        }
        start = end + 1;
    }
    return Hex(hash);
}

} // namespace listora
