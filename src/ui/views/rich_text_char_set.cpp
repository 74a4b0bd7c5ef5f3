/*
 * Looks up character sets both ways in one fixed table by linear search, and reads or writes a
 * run's number as a format property.
 */
#include "ui/views/rich_text_char_set.h"

#include <QTextCharFormat>

#include <array>
#include <string_view>

namespace listora {

namespace {

// The names say which script a character set writes; the numbers are what RTF stores ("\\fcharset").
constexpr std::array kCharSets = std::to_array<CharSetEntry>({
    {"Western", 0},
    {"Default", 1},
    {"Symbol", 2},
    {"Western (Mac)", 77},
    {"Japanese", 128},
    {"Korean", 129},
    {"Korean (Johab)", 130},
    {"Chinese Simplified", 134},
    {"Chinese Traditional", 136},
    {"Greek", 161},
    {"Turkish", 162},
    {"Vietnamese", 163},
    {"Hebrew", 177},
    {"Arabic", 178},
    {"Baltic", 186},
    {"Cyrillic", 204},
    {"Thai", 222},
    {"Central European", 238},
    {"OEM (DOS)", 255},
});

} // namespace

std::span<const CharSetEntry> CharSetTable() {
    // The table has static storage, so the span stays valid for the whole run.
    return kCharSets;
}

const char* CharSetName(int value) {
    // Only the low byte counts: 460 (0x1CC) becomes 204 and gives "Cyrillic".
    const int lowByte = value & 0xFF;
    for (const CharSetEntry& entry : kCharSets) {
        if (entry.value == lowByte) {
            return entry.name;
        }
    }
    return nullptr;
}

int CharSetValue(std::string_view name) {
    for (const CharSetEntry& entry : kCharSets) {
        if (name == entry.name) {
            return entry.value;
        }
    }
    return -1;
}

int CharSetOf(const QTextCharFormat& format) {
    // intProperty gives 0 for a missing property, which would read as Western, so hasProperty is
    // asked first.
    return format.hasProperty(kCharSetProperty) ? format.intProperty(kCharSetProperty) : kDefaultCharSet;
}

void SetCharSet(QTextCharFormat& format, int value) {
    format.setProperty(kCharSetProperty, value);
}

} // namespace listora
