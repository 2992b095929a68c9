#pragma once
// The design window's menus and toolbar: each action made, named and put
// where a user looks for it, running the window's own command. The window
// keeps what the actions do; this only lays them out.

class CDesignWindow;
class QComboBox;
class QDockWidget;
class QMenu;
class QToolBar;
struct CDesignActions;

namespace WindowMenus {

// File, Edit, View and Help in the window's menu bar, filling `actions`;
// `checked` is the width preset checked first. Returns the (empty) Open Recent menu.
QMenu* Build(CDesignWindow& window, CDesignActions& actions, QDockWidget& pageDock, int checked);
// The toolbar of the actions used most, with `breakpoints` as "Sizes for:".
QToolBar* BuildToolBar(CDesignWindow& window, const CDesignActions& actions,
                       QComboBox& breakpoints);

}  // namespace WindowMenus
