#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace listora {

// Model text as the user sees it: UTF-8, with Windows-1252 for bytes that are not valid UTF-8.
QString ToDisplayText(std::string_view bytes);

// Text typed by the user goes back into the model as UTF-8.
std::string FromDisplayText(const QString& text);

} // namespace listora
