#pragma once

#include "core/application_kind.h"
#include "ui/actions/command_id.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace listora {

class CommandSet;

// One entry of a menu or toolbar list: a command by its id, a separator, the opening of a submenu with
// its caption and its closing, or a place ("RecentFiles") for something the window puts there itself (a
// submenu it fills, a box).
struct MenuItem {
    enum class Kind : std::uint8_t { Command, Separator, Submenu, EndSubmenu, Place };

    constexpr MenuItem(CommandId id) : kind(Kind::Command), command(id) {} // NOLINT: a list names ids plainly
    constexpr MenuItem(Kind itemKind, const char* itemText) : kind(itemKind), text(itemText) {}

    Kind kind;
    CommandId command = CommandId::Count;
    const char* text = ""; // the submenu's caption or the place's name
    // A command placed here in one edition only (onlyIn), or in every edition but one (notIn).
    bool inOneEditionOnly = false;
    bool inAllButOneEdition = false;
    TApplicationKind edition = akSingleUser;
};

// A command that has its place here in the edition of kind only, and elsewhere in the others.
constexpr MenuItem OnlyIn(TApplicationKind edition, CommandId id) {
    MenuItem item(id);
    item.inOneEditionOnly = true;
    item.edition = edition;
    return item;
}
constexpr MenuItem NotIn(TApplicationKind edition, CommandId id) {
    MenuItem item(id);
    item.inAllButOneEdition = true;
    item.edition = edition;
    return item;
}

inline constexpr MenuItem kSeparator{MenuItem::Kind::Separator, ""};
inline constexpr MenuItem kEndSubmenu{MenuItem::Kind::EndSubmenu, ""};
constexpr MenuItem Submenu(const char* caption) {
    return {MenuItem::Kind::Submenu, caption};
}
constexpr MenuItem Place(const char* name) {
    return {MenuItem::Kind::Place, name};
}

struct BarLayout {
    const char* objectName;
    const char* caption;
    std::vector<MenuItem> items;
};

std::span<const BarLayout> MainMenuLayout();
std::span<const BarLayout> ToolBarLayout();

// What the window puts at an "@Place": a submenu (for menus) or a widget (for toolbars).
struct BarPlaces {
    std::map<std::string, QMenu*> menus;
    std::map<std::string, std::function<QWidget*(QWidget* parent)>> widgets;
};

// A submenu filled each time it opens has no entries before that: it always shows, and it is enabled
// while canAct says so (asked each time a menu holding it opens).
void SetFilledOnOpening(QMenu& submenu, std::function<bool()> canAct);
// Brings the submenus filled on opening up to date each time the holder opens (the menu bar's menus do it
// by themselves).
void UpdateSubmenusOnOpening(QMenu& holder);

// Fills a menu from a list of entries as above; it and its submenus bring their submenus filled on opening
// up to date each time they open.
void FillMenu(QMenu& menu, std::span<const MenuItem> items, const CommandSet& commands, const BarPlaces& places);
// Hides each submenu of the menu none of whose entries can show, except the submenus filled on opening.
void HideEmptySubmenus(QMenu& menu);

// Fills the menu bar; menus and submenus whose every item is hidden are hidden too, except the submenus
// filled on opening.
void BuildMenuBar(QMenuBar& menuBar, const CommandSet& commands, const BarPlaces& places);
// Makes the toolbars (object names as in the layout, so their state can be saved) and adds them.
std::vector<QToolBar*> BuildToolBars(QMainWindow& window, const CommandSet& commands, const BarPlaces& places);
// Hides a menu (or its entry in its parent) when none of its actions is visible and it is not filled on
// opening; call after the edition rule was applied.
void HideEmptyMenus(QMenuBar& menuBar);

} // namespace listora
