/*
 * Translates between character-set names and numbers over one fixed table, and stores a run's
 * number in its QTextCharFormat. Both lookups scan the table from the top and stop at the first
 * match.
 */
#include "ui/views/rich_text_char_set.h"

#include <QTextCharFormat>

#include <array>
#include <string_view>

namespace listora {

namespace {

constexpr std::array kCharSets = std::to_array<CharSetEntry>({
    {"ANSI_CHARSET", 0},
    {"DEFAULT_CHARSET", 1},
    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},
    {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},
    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
});

} // namespace

std::span<const CharSetEntry> CharSetTable() {
    return kCharSets;
}

const char* CharSetName(int value) {
    // Just the low byte counts: 460 (0x1CC) gives 204, RUSSIAN_CHARSET. The -1 that CharSetValue
    // returns for an unknown name would give 255, OEM_CHARSET, so test for it first.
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
    // intProperty returns 0 for a missing property, which would read as ANSI_CHARSET, hence the
    // hasProperty test.
    return format.hasProperty(kCharSetProperty) ? format.intProperty(kCharSetProperty) : kDefaultCharSet;
}

void SetCharSet(QTextCharFormat& format, int value) {
    format.setProperty(kCharSetProperty, value);
}

} // namespace listora
