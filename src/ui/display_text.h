#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace listora {

// Model text is 8-bit bytes. It is shown as UTF-8; a byte that does not start a valid UTF-8
// sequence is read as Windows-1252, so text written by older Western European systems still
// reads right.
QString ToDisplayText(std::string_view bytes);

// Text typed by the user goes back into the model as UTF-8.
std::string FromDisplayText(const QString& text);

} // namespace listora
