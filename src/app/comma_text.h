#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora {

// The comma-separated form of a list of texts, as kept for the recent-files list. Entries are
// joined by ","; an entry holding a space, a control character, a comma or a double quote is put
// in double quotes with inner quotes doubled. A list of one empty entry is written as "" so it
// does not read back as an empty list.
std::string JoinCommaText(const std::vector<std::string>& entries);

// Splits at commas and at unquoted spaces and control characters, removing the quoting. A quote
// that is never closed runs to the end of the text.
std::vector<std::string> SplitCommaText(std::string_view text);

} // namespace listora
