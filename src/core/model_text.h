#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace listora {

// Model text is 8-bit bytes. It is read as UTF-8; a byte that does not start a valid UTF-8
// sequence (overlong forms and surrogates are not valid) is read as Windows-1252, so text written
// by older Western European systems still reads right.
//
// Returns the code point at bytes[at] and moves at past it; at must be below bytes.size().
char32_t NextModelCodePoint(std::string_view bytes, std::size_t& at);

// The text as the user reads it, in UTF-8: valid UTF-8 stays as it is, other bytes become their
// Windows-1252 characters.
std::string ModelTextAsUtf8(std::string_view bytes);

} // namespace listora
