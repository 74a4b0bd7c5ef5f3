#pragma once

#include <QIcon>

#include <string_view>

namespace listora {

// Registers the icons compiled into the user-interface library. The library is static, so its
// resources are not registered by themselves; CommandIcon and ApplicationIcon call this on first
// use, and calling it again does nothing.
void InitUiResources();

// The toolbar and menu icon of a command ("new-task", "save-as", ...); a null icon for a name we do
// not draw.
QIcon CommandIcon(std::string_view name);

// The application icon of an edition (0 Listora, 1 Planora, 2 Teamora); a null icon for another kind.
QIcon ApplicationIcon(int applicationKind);

} // namespace listora
