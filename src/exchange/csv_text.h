#pragma once

#include <string>
#include <string_view>

namespace listora {

// Every double quote written twice.
std::string EscapeCSVText(std::string_view text);

// The text in double quotes, escaped, followed by a comma unless it is the last field of its record.
std::string QuoteCSVField(std::string_view text, bool last);

// QuoteCSVField appended to out, without a temporary.
void AppendCSVField(std::string& out, std::string_view text, bool last);

} // namespace listora
