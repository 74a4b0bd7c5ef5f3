/*
 * Turns names, addresses, subjects and dates into mail header values, and checks what body text
 * needs for transport. EncodeHeaderText builds on CharsetOf and Base64Encode, and FormatMailbox
 * builds on EncodeHeaderText, so the charset is chosen in one place. BareAddress serves both
 * FormatMailbox and SplitAddressList, which keeps them agreed on what an address is. The functions
 * keep no state between calls.
 */
#include "exchange/mime_text.h"

#include "core/model_text.h"
#include "core/text_toolkit.h"

#include <algorithm>
#include <cstdio>

namespace listora {

namespace {

bool IsAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

// Searches from the right, so a '<' inside a display name does not hide the address: "a<b" <x@y>
// gives x@y. Without a closing bracket the rest of the entry is taken, and without any bracket the
// whole entry.
std::string BareAddress(std::string_view entry) {
    const auto open = entry.rfind('<');
    if (open != std::string_view::npos) {
        const auto close = entry.find('>', open);
        return std::string(TrimmedAscii(
            entry.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1)));
    }
    return std::string(TrimmedAscii(entry));
}

} // namespace

std::string Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // The bound adds to i because size() - 2 would wrap around for input shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left over and are padded to four characters. The single byte "M" (0x4D)
    // gives the indexes 19 and 16, so the result is "TQ==".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// Latin-1 is the last resort because it gives every byte a meaning, so bytes that are not valid
// UTF-8 can still be labelled.
std::string_view CharsetOf(std::string_view text) {
    if (IsAscii(text))
        return "us-ascii";
    return IsValidUtf8(text) ? "utf-8" : "iso-8859-1";
}

std::string EncodeHeaderText(std::string_view text) {
    std::string flat(text);
    for (char& c : flat) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    if (IsAscii(flat))
        return flat;
    // Encoded words are limited to 75 characters; split the bytes so that no UTF-8 sequence
    // is cut in two.
    const std::string_view charset = CharsetOf(flat);
    const bool utf8 = charset == "utf-8";
    // 39 bytes become 52 Base64 characters; with the 17 characters around them for iso-8859-1, the
    // longer label, a word has 69. A multiple of three also keeps padding out of full chunks.
    constexpr std::size_t kChunk = 39;
    std::string out;
    std::size_t at = 0;
    while (at < flat.size()) {
        std::size_t end = std::min(flat.size(), at + kChunk);
        // Moves the cut back to the start of a sequence. Valid UTF-8 has at most three
        // continuation bytes in a row, so the chunk never shrinks to nothing and the outer loop
        // advances.
        while (utf8 && end < flat.size() && IsUtf8Continuation(flat[end]))
            --end;
        if (!out.empty())
            out += ' ';
        out += "=?" + std::string(charset) + "?B?" + Base64Encode(std::string_view(flat).substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

std::string FormatMailbox(std::string_view name, std::string_view address) {
    const std::string bare = BareAddress(address);
    std::string flatName(TrimmedAscii(name));
    if (flatName.empty())
        return "<" + bare + ">";
    std::string quoted;
    const std::string encoded = EncodeHeaderText(flatName);
    // Encoded words have to stay outside quotation marks, because readers do not decode them
    // inside a quoted string.
    if (encoded != flatName)
        return encoded + " <" + bare + ">";
    quoted += '"';
    for (char c : flatName) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted + " <" + bare + ">";
}

// Separators count only outside quotes and angle brackets, so "Doe, Jane" <j@x>; k@x gives j@x and
// k@x. Empty entries, as from a trailing comma, are dropped; duplicates are kept.
std::vector<std::string> SplitAddressList(std::string_view list) {
    std::vector<std::string> addresses;
    std::string entry;
    bool quoted = false;
    bool bracketed = false;
    auto finish = [&] {
        std::string address = BareAddress(entry);
        if (!address.empty())
            addresses.push_back(std::move(address));
        entry.clear();
    };
    for (char c : list) {
        if (c == '"' && !bracketed)
            quoted = !quoted;
        else if (c == '<' && !quoted)
            bracketed = true;
        else if (c == '>' && !quoted)
            bracketed = false;
        if ((c == ',' || c == ';') && !quoted && !bracketed) {
            finish();
            continue;
        }
        entry += c;
    }
    // The last entry has no separator after it.
    finish();
    return addresses;
}

std::string JoinBodyLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool IsSevenBitSafe(std::string_view text) {
    std::size_t lineLength = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || c == 0)
            return false;
        if (c == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                return false;
            continue;
        }
        if (c == '\n') {
            lineLength = 0;
            continue;
        }
        // Line ends are not counted: a line of 998 bytes passes and one of 999 fails. A line feed
        // on its own also starts a new line.
        if (++lineLength > 998)
            return false;
    }
    return true;
}

std::string FormatMailDate(std::time_t when) {
    // Fixed English names, since mail dates must not follow the user's language.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&when, &local);
    const long offsetMinutes = local.tm_gmtoff / 60;
    const char sign = offsetMinutes < 0 ? '-' : '+';
    // The sign is taken off before the division, or the remainder would be negative too: -210
    // minutes prints as -0330.
    const long absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[local.tm_wday],
                  local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                  sign, absolute / 60, absolute % 60);
    return text;
}

} // namespace listora
