/*
 * Holds the folded text search to a slow reference. FoundByConverting turns needle and text to
 * UTF-8, raises ASCII letters to upper case and runs a plain find; FoldedTextSearch prepares a
 * needle once and must give the same answer for each text. A table fixes the expected answers by
 * hand and checks both against them, then an exhaustive run over short strings compares the two
 * directly.
 */
#include "filter/filter_text.h"

#include "core/model_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace listora::test {
namespace {

// What Find has always compared: both texts as UTF-8 (other bytes read as Windows-1252), their ASCII
// letters upper case, and then a plain find.
bool FoundByConverting(const std::string& needle, const std::string& text) {
    return UpperCaseAscii(ModelTextAsUtf8(text)).find(UpperCaseAscii(ModelTextAsUtf8(needle))) != std::string::npos;
}

TEST(FoldedTextSearch, FindsAsTheUserReadsTheText) {
    // Some literals are split in two because a hex escape takes every hex digit that follows: \xA9
    // directly before a would be read as one longer escape. Traced row: the needle A9 alone is no
    // UTF-8 and becomes C2 A9, while the text keeps its C3 A9, so it is not found.
    const struct {
        const char* name;
        std::string needle;
        std::string text;
        bool found;
    } cases[] = {
        {"ASCII letters in any case", "abc", "xxABcxx", true},
        {"upper-case needle", "ABC", "an abc", true},
        {"digits and punctuation as they are", "r-2", "R-2D2", true},
        {"a near miss", "abd", "abcabc", false},
        {"at the very end", "end", "the END", true},
        {"longer than the text", "abcdef", "abc", false},
        {"one letter", "q", "Quiet", true},
        {"one letter, absent", "z", "Quiet", false},
        {"empty needle", "", "anything", true},
        {"empty text", "a", "", false},
        {"a repeated prefix", "aab", "aaaab", true},
        {"across the lines of a note", "one\r\ntwo", "line one\r\ntwo\r\n", true},
        {"RTF control words", "\\par", "{\\rtf1\\ansi Hello\\PAR}", true},
        {"RTF text inside groups", "hello world", "{\\rtf1 {\\b Hello} World}", false},
        {"UTF-8 accents as they are", "caf\xC3\xA9", "Le CAF\xC3\xA9 ouvert", true},
        // Only a-z fold: an accented capital is another character.
        {"no folding beyond ASCII", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", false},
        {"Windows-1252 text found by the UTF-8 typed", "caf\xC3\xA9", "Le caf\xE9 ouvert", true},
        {"Windows-1252 euro sign",
         "\xE2\x82\xAC"
         "5",
         "price \x80"
         "5",
         true},
        {"Windows-1252 needle in UTF-8 text", "\xE9t\xE9", "\xC3\xA9t\xC3\xA9 2026", true},
        {"a Windows-1252 byte is not the byte of a UTF-8 sequence", "\xA9", "caf\xC3\xA9", false},
        {"ASCII needle beside Windows-1252 bytes", "ouv", "caf\xE9OUVERT", true},
        {"ASCII needle spanning an 8-bit byte", "fo", "caf\xE9o", false},
        {"lower-case 8-bit byte stays", "\xE9", "\xC9", false},
        {"letters next to bytes beyond ASCII",
         "\xC3\xA9"
         "a",
         "\xC3\xA9"
         "A",
         true},
    };
    for (const auto& c : cases) {
        const FoldedTextSearch search(c.needle);
        EXPECT_EQ(search.FoundIn(c.text), c.found) << c.name;
        EXPECT_EQ(FoundByConverting(c.needle, c.text), c.found) << c.name << " (the definition itself)";
    }
}

// Every short needle over an alphabet of letters in both cases, bytes beyond ASCII that are and are not
// UTF-8, and line breaks, in every short text over it: the search finds exactly what converting finds.
TEST(FoldedTextSearch, AgreesWithConvertingEveryText) {
    // The pieces C3 and 80 are no UTF-8 alone but together encode one character, so joining pieces
    // can change how bytes are read. Up to 4 pieces give 1 + 8 + 64 + 512 + 4096 = 4681 texts, and
    // up to 2 give 73 needles.
    const std::vector<std::string> pieces = {"a", "A", "b", "\r\n", "\xE9", "\xC3\xA9", "\xC3", "\x80"};
    std::vector<std::string> texts = {""};
    std::vector<std::string> needles = {""};
    std::vector<std::string> level = {""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : level) {
            for (const std::string& piece : pieces) {
                longer.push_back(text + piece);
            }
        }
        texts.insert(texts.end(), longer.begin(), longer.end());
        if (length <= 2) {
            needles.insert(needles.end(), longer.begin(), longer.end());
        }
        // Moved only after the copies into texts and needles; the next round extends these strings
        // by one piece.
        level = std::move(longer);
    }
    for (const std::string& needle : needles) {
        // One search object serves all texts, so FoundIn must not carry anything over from one
        // call to the next.
        const FoldedTextSearch search(needle);
        for (const std::string& text : texts) {
            ASSERT_EQ(search.FoundIn(text), FoundByConverting(needle, text))
                << "needle \"" << needle << "\" in \"" << text << "\"";
        }
    }
}

} // namespace
} // namespace listora::test
