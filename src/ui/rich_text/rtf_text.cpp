/*
 * Goes by the first five bytes alone, so RTF with even one blank before its brace counts as plain
 * text.
 */
#include "ui/rich_text/rtf_text.h"

namespace listora {

bool IsRtfText(std::string_view text) {
    return text.substr(0, 5) == "{\\rtf";
}

} // namespace listora
