#include "ui/rich_text/rtf_control_words.h"

#include <array>
#include <cstdint>
#include <utility>

namespace listora {

namespace {

using WordEntry = std::pair<std::string_view, RtfWord>;

// Names are stored without the backslash or numeric parameter and are matched with their case, as
// in "mmathPr". Their order does not matter to the lookup, but each name should occur once, since
// only the first of two equal entries would be found. The array size must follow the number of
// entries: too small does not compile, too large leaves entries with an empty name. Page, section
// and row ends count as paragraph ends.
constexpr std::array<WordEntry, 108> kWords{{
    {"annotation", RtfWord::Hidden},
    {"ansi", RtfWord::Ansi},
    {"ansicpg", RtfWord::AnsiCodePage},
    {"atnauthor", RtfWord::Hidden},
    {"atnid", RtfWord::Hidden},
    {"b", RtfWord::Bold},
    {"bkmkend", RtfWord::Hidden},
    {"bkmkstart", RtfWord::Hidden},
    {"blue", RtfWord::Blue},
    {"bullet", RtfWord::Character},
    {"cell", RtfWord::Character},
    {"cf", RtfWord::ForeColor},
    {"colorschememapping", RtfWord::Hidden},
    {"colortbl", RtfWord::ColorTable},
    {"comment", RtfWord::Hidden},
    {"cpg", RtfWord::FontCodePage},
    {"datastore", RtfWord::Hidden},
    {"deff", RtfWord::DefaultFont},
    {"docvar", RtfWord::Hidden},
    {"emdash", RtfWord::Character},
    {"emspace", RtfWord::Character},
    {"endash", RtfWord::Character},
    {"enspace", RtfWord::Character},
    {"f", RtfWord::Font},
    {"fcharset", RtfWord::FontCharset},
    {"fi", RtfWord::FirstLineIndent},
    {"filetbl", RtfWord::Hidden},
    {"fldinst", RtfWord::Hidden},
    {"fonttbl", RtfWord::FontTable},
    {"footer", RtfWord::Hidden},
    {"footerf", RtfWord::Hidden},
    {"footerl", RtfWord::Hidden},
    {"footerr", RtfWord::Hidden},
    {"footnote", RtfWord::Hidden},
    {"fs", RtfWord::FontSize},
    {"generator", RtfWord::Hidden},
    {"green", RtfWord::Green},
    {"header", RtfWord::Hidden},
    {"headerf", RtfWord::Hidden},
    {"headerl", RtfWord::Hidden},
    {"headerr", RtfWord::Hidden},
    {"i", RtfWord::Italic},
    {"info", RtfWord::Hidden},
    {"latentstyles", RtfWord::Hidden},
    {"ldblquote", RtfWord::Character},
    {"li", RtfWord::LeftIndent},
    {"line", RtfWord::Character},
    {"listoverridetable", RtfWord::Hidden},
    {"listtable", RtfWord::Hidden},
    {"listtext", RtfWord::Hidden},
    {"lquote", RtfWord::Character},
    {"ls", RtfWord::ListOverride},
    {"ltrmark", RtfWord::Character},
    {"mmathPr", RtfWord::Hidden},
    {"nonshppict", RtfWord::Hidden},
    {"object", RtfWord::Hidden},
    {"page", RtfWord::Paragraph},
    {"par", RtfWord::Paragraph},
    {"pard", RtfWord::ParagraphDefaults},
    {"pgdsctbl", RtfWord::Hidden},
    {"pict", RtfWord::Hidden},
    {"plain", RtfWord::Plain},
    {"pn", RtfWord::Numbering},
    {"pndec", RtfWord::NumberingDecimal},
    {"pnlcltr", RtfWord::NumberingLowerLetter},
    {"pnlcrm", RtfWord::NumberingLowerRoman},
    {"pnlvlblt", RtfWord::NumberingBullet},
    {"pnlvlbody", RtfWord::NumberingBody},
    {"pntext", RtfWord::Hidden},
    {"pntxta", RtfWord::Hidden},
    {"pntxtb", RtfWord::Hidden},
    {"pnucltr", RtfWord::NumberingUpperLetter},
    {"pnucrm", RtfWord::NumberingUpperRoman},
    {"private", RtfWord::Hidden},
    {"qc", RtfWord::AlignCenter},
    {"qj", RtfWord::AlignJustify},
    {"ql", RtfWord::AlignLeft},
    {"qmspace", RtfWord::Character},
    {"qr", RtfWord::AlignRight},
    {"rdblquote", RtfWord::Character},
    {"red", RtfWord::Red},
    {"revtbl", RtfWord::Hidden},
    {"ri", RtfWord::RightIndent},
    {"row", RtfWord::Paragraph},
    {"rquote", RtfWord::Character},
    {"rsidtbl", RtfWord::Hidden},
    {"rtf", RtfWord::Rtf},
    {"rtlmark", RtfWord::Character},
    {"sect", RtfWord::Paragraph},
    {"shp", RtfWord::Hidden},
    {"strike", RtfWord::Strike},
    {"striked", RtfWord::Strike},
    {"stylesheet", RtfWord::Hidden},
    {"tab", RtfWord::Character},
    {"tc", RtfWord::Hidden},
    {"template", RtfWord::Hidden},
    {"themedata", RtfWord::Hidden},
    {"u", RtfWord::Unicode},
    {"uc", RtfWord::UnicodeSkip},
    {"ul", RtfWord::Underline},
    {"ulnone", RtfWord::UnderlineNone},
    {"userprops", RtfWord::Hidden},
    {"xe", RtfWord::Hidden},
    {"xmlnstbl", RtfWord::Hidden},
    {"zwbo", RtfWord::Character},
    {"zwj", RtfWord::Character},
    {"zwnbo", RtfWord::Character},
    {"zwnj", RtfWord::Character},
}};

constexpr std::array<std::pair<std::string_view, char16_t>, 20> kCharacters{{
    {"bullet", u'\u2022'}, {"cell", u'\t'},        {"emdash", u'\u2014'},    {"emspace", u'\u2003'},
    {"endash", u'\u2013'}, {"enspace", u'\u2002'}, {"ldblquote", u'\u201C'}, {"line", u'\u2028'},
    {"lquote", u'\u2018'}, {"ltrmark", u'\u200E'}, {"qmspace", u'\u2005'},   {"rdblquote", u'\u201D'},
    {"rquote", u'\u2019'}, {"rtlmark", u'\u200F'}, {"tab", u'\t'},           {"zwbo", u'\u200B'},
    {"zwj", u'\u200D'},    {"zwnbo", u'\u2060'},   {"zwnj", u'\u200C'},      {"", u'\0'},
}};

// Underlines of every style ("\uld", "\ulwave", ...) read as the one underline a note shows; "\ulc" is the
// underline's colour, not an underline.
bool IsUnderlineStyle(std::string_view word) {
    // Plain "ul" is excluded by the length test because kWords holds it. Any other word with this
    // prefix counts, so "uldb" is an underline.
    return word.size() > 2 && word.substr(0, 2) == "ul" && word != "ulnone" && word != "ulc";
}

// An open-addressing hash table with linear probing. It stores pointers into kWords, which has
// static storage, so they stay valid for the whole run. Nothing is removed after construction, so
// an empty slot reliably marks the end of a probe sequence.
class WordTable {
public:
    WordTable() {
        for (const WordEntry& entry : kWords) {
            std::size_t slot = Hash(entry.first);
            // On a collision the entry moves to the next free slot, wrapping from 255 to 0. This
            // loop and the one in Find end only because free slots remain: 108 words in 256 slots.
            while (m_slots[slot] != nullptr) {
                slot = (slot + 1) % kSlots;
            }
            m_slots[slot] = &entry;
        }
    }

    const WordEntry* Find(std::string_view word) const {
        // Different words can share a start slot, so the name is compared at each step; reaching
        // an empty slot proves the word is absent.
        for (std::size_t slot = Hash(word); m_slots[slot] != nullptr; slot = (slot + 1) % kSlots) {
            if (m_slots[slot]->first == word) {
                return m_slots[slot];
            }
        }
        return nullptr;
    }

private:
    // At most half full, so a miss ends after a probe or two.
    static constexpr std::size_t kSlots = 256;

    // This is 32-bit FNV-1a, which relies on unsigned overflow wrapping round. The constructor and
    // Find must use the same function, or stored words would not be found.
    static std::size_t Hash(std::string_view word) {
        std::uint32_t hash = 2166136261u;
        for (const char c : word) {
            // The cast keeps bytes above 127 from being sign-extended into the upper bits.
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        // The remainder keeps only the low eight bits, so higher ones are mixed in first. "b"
        // hashes to 0xE70C2DE5; 0xE5 xor 0x0C is 0xE9, slot 233.
        return (hash ^ (hash >> 16)) % kSlots;
    }

    std::array<const WordEntry*, kSlots> m_slots{};
};

} // namespace

RtfWord LookUpRtfWord(std::string_view word) {
    // A note has a control word every few characters: a small open table with a hash made for short words.
    static const WordTable words;
    // The table is asked before the prefix rule, so "ulnone" comes back as UnderlineNone.
    if (const WordEntry* found = words.Find(word); found != nullptr) {
        return found->second;
    }
    // "ulwave" is not in the table and becomes Underline; "ulc" becomes Unknown.
    return IsUnderlineStyle(word) ? RtfWord::Underline : RtfWord::Unknown;
}

char16_t RtfWordCharacter(std::string_view word) {
    // A linear search is enough for these few entries, as only words of kind Character need it.
    for (const auto& [name, character] : kCharacters) {
        if (name == word) {
            return character;
        }
    }
    // Zero means that the word has no character, not that a zero character should be inserted.
    return u'\0';
}

} // namespace listora
