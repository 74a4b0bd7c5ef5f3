#pragma once

#include <QString>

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

// Menus and toolbars are written as lists of names: a command name ("ActionNewTask"), "|" for a
// separator, ">Caption" to open a submenu and "<" to close it, "@Place" for something the window puts
// there itself (a submenu it fills, a box); "=K:Name" places a command in edition K only, "!K:Name" in every
// edition but K (a command that has its place elsewhere in one edition).
struct BarLayout {
    const char* objectName;
    const char* caption;
    std::vector<const char*> items;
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

// Fills a menu from a list of names as above; it and its submenus bring their submenus filled on opening
// up to date each time they open.
void FillMenu(QMenu& menu, std::span<const char* const> items, const CommandSet& commands, const BarPlaces& places);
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
