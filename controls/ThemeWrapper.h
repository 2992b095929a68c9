#pragma once
// Drawing with the application's visual style where there is one, so that
// a control keeps working, in the classic look, where there is none. The
// style's entry points may each be missing; every operation then reports
// "not themed", returns no theme or does nothing.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "interface/Types.h"
#include "platform/WinTypes.h"

class QPainter;
class QStyle;

// Combo-box drop-down button: part and states.
inline constexpr int CP_DROPDOWNBUTTON = 1;
inline constexpr int CBXS_NORMAL = 1;
inline constexpr int CBXS_HOT = 2;
inline constexpr int CBXS_PRESSED = 3;
inline constexpr int CBXS_DISABLED = 4;

// The entry points of a visual-styles provider; an empty function is a
// missing entry. Whatever state the entries share lives as long as they do.
struct CThemeLibrary {
    std::function<bool()> isAppThemed;
    std::function<HTHEME(QWidget* window, const QString& classList)> openThemeData;
    std::function<HRESULT(HTHEME theme)> closeThemeData;
    std::function<HRESULT(HTHEME theme, QPainter& dc, int part, int state, const RECT& rect,
                          const RECT* clip)>
        drawThemeBackground;
};

// A provider over `style`: themed while the style exists; knows the class
// "COMBOBOX" and its drop-down button. A null style gives no entries at all.
CThemeLibrary StyleThemeLibrary(QStyle* style);

class CThemeWrapper {
public:
    // Over the application's style; without a widget application, none.
    CThemeWrapper();
    explicit CThemeWrapper(CThemeLibrary library);
    ~CThemeWrapper();
    CThemeWrapper(const CThemeWrapper&) = delete;
    CThemeWrapper& operator=(const CThemeWrapper&) = delete;

    bool IsAppThemed() const;
    // The open theme when `window` and `classList` (case aside) are the
    // ones it was opened for and the window still exists; otherwise closes
    // it and opens anew. An empty list stands for the window's class name.
    HTHEME OpenThemeData(QWidget* window, const QString& classList);
    // With `keep`, the theme stays open for the next paint.
    HRESULT CloseThemeData(bool keep);
    HRESULT DrawThemeBackground(QPainter& dc, int part, int state, const RECT& rect,
                                const RECT* clip);

private:
    CThemeLibrary m_library;
    HTHEME m_hTheme = nullptr;
    QString m_strCachedClassList;
    QPointer<QWidget> m_pCachedWindow;
};
