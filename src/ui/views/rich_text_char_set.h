#pragma once

#include <QTextFormat>

#include <span>
#include <string_view>

class QTextCharFormat;

namespace listora {

// The character set (a Windows character-set number, one byte) of a run of note text is kept in its
// character format under this property, so that the RTF writer can give each font its "\fcharset". A run
// without the property has the default character set.
inline constexpr int kCharSetProperty = QTextFormat::UserProperty + 0x4C43;
inline constexpr int kDefaultCharSet = 1;

struct CharSetEntry {
    const char* name; // "Western"
    int value;
};

// The character sets the note's "Charset" box offers, by the script each writes, in its order.
std::span<const CharSetEntry> CharSetTable();
// The name of the character set whose number has the value's low byte; none for a number without one.
const char* CharSetName(int value);
// The number of the named character set; -1 for a name not in the table.
int CharSetValue(std::string_view name);

// The character set of a format: its property, else the default.
int CharSetOf(const QTextCharFormat& format);
void SetCharSet(QTextCharFormat& format, int value);

} // namespace listora
