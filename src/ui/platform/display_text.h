#pragma once

// Display text lives with the rich-text documents, which the fuzzer builds without the windows.
#include "ui/rich_text/display_text.h"

#include <QString>

namespace listora {

// Data shown as a menu entry or a check box (names, captions of columns): an "&" in it is text, not the
// mark of a mnemonic.
inline QString LiteralCaption(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace listora
