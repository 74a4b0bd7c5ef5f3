#pragma once

#include "core/text_toolkit.h"

#include <string>
#include <string_view>

namespace listora {

// Filters fold letter case the way the stored keys and class names were compared when written: only the ASCII
// letters a-z and A-Z (UpperCaseAscii, SameTextIgnoringCase); every other byte is compared as it is.

// One text looked for in many, compared as the user reads them: the ASCII letters without regard to case,
// every other character as it is, and bytes that are not UTF-8 as their Windows-1252 characters (on both
// sides). FoundIn(text) is UpperCaseAscii(ModelTextAsUtf8(text)).find(the same of needle) != npos, found
// without copying text; only a text that is not UTF-8, searched for a needle beyond ASCII, is converted.
class FoldedTextSearch {
public:
    explicit FoldedTextSearch(std::string_view needle);

    bool FoundIn(std::string_view text) const;

private:
    bool FoundInBytes(std::string_view text) const;

    // UTF-8, its ASCII letters upper case.
    std::string m_needle;
    bool m_asciiNeedle = true;
};

} // namespace listora
