#pragma once

#include <QString>

#include <string_view>

namespace listora {

// The Windows code page an RTF "\fcharset" names, or 0 when it names none (the document's code page
// applies then).
int CodePageOfCharset(int charset);

// Appends bytes of a Windows code page as text. The single-byte pages are read from tables of our own;
// the double-byte pages (932, 936, 949, 950) through Qt when it has them, else each byte above 127 is a
// '?'. Any other page reads as 1252.
void AppendDecoded(QString& text, std::string_view bytes, int codePage);

// The Windows-1252 byte of a character, or 0 when the page has none.
unsigned char Cp1252Byte(char16_t character);

} // namespace listora
