#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// Small text helpers for the mail headers and body that libcurl's MIME writer leaves to us.

std::string Base64Encode(std::string_view bytes);

// A header value on one line: line breaks become spaces, so text from a task can never add a
// header of its own. Non-ASCII text becomes RFC 2047 encoded words (UTF-8 when the bytes are
// valid UTF-8, else Latin-1).
std::string EncodeHeaderText(std::string_view text);

// "Name" <address>, or just <address> without a name.
std::string FormatMailbox(std::string_view name, std::string_view address);

// The bare addresses of an address list as users type it: separated by commas or semicolons,
// each either plain or in angle brackets after a display name (which may be quoted).
std::vector<std::string> SplitAddressList(std::string_view list);

// Each line followed by a carriage return and line feed.
std::string JoinBodyLines(const std::vector<std::string>& lines);

// True when the text can travel as 7-bit: ASCII only, no NUL, no bare CR and lines of at most
// 998 bytes.
bool IsSevenBitSafe(std::string_view text);

// The charset that EncodeHeaderText and the mail body declare for 8-bit text.
std::string_view CharsetOf(std::string_view text);

// RFC 5322 date-time, e.g. "Tue, 04 Jun 2024 09:05:00 +0200", in the local time zone.
std::string FormatMailDate(std::time_t when);

} // namespace listora
