/*
 * Lets a control draw with the application's style through a set of replaceable entry points.
 * StyleThemeLibrary builds those entries over a QStyle, and CThemeWrapper calls them and keeps at
 * most one theme open, remembered with its window and class list. A control opens a theme, draws
 * with it and then closes it, or keeps it for the next paint. The wrapper checks that an entry is
 * present before it calls it.
 */
#include "controls/ThemeWrapper.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <memory>
#include <set>

// The style provider hands out the address of one of these as the theme handle.
struct CThemeData {
    QString className;
};

namespace {

// Class lists are copied into a buffer of this many characters, the
// terminator included.
constexpr qsizetype kClassListChars = 260;

// What the style provider's entries share: the style, and every theme it
// handed out, freed with the provider even if nobody closed it.
struct CStyleThemes {
    // Turns null when the style is destroyed, so the entries test it before each use.
    QPointer<QStyle> style;
    std::set<std::unique_ptr<CThemeData>> open;

    // Compares addresses without following them, so a handle that is closed, foreign or null is
    // simply not found.
    bool Owns(HTHEME theme) const {
        for (const auto& data : open) {
            if (data.get() == theme) {
                return true;
            }
        }
        return false;
    }
};

void DrawDropDownButton(QStyle& style, QPainter& dc, int state, const QRect& rect) {
    const QPalette palette = QApplication::palette("QComboBox");
    QStyleOptionButton button;
    button.rect = rect;
    button.palette = palette;
    button.state = QStyle::State_Enabled;
    button.state |= state == CBXS_PRESSED ? QStyle::State_Sunken : QStyle::State_Raised;
    if (state == CBXS_HOT) {
        button.state |= QStyle::State_MouseOver;
    }
    if (state == CBXS_DISABLED) {
        button.state &= ~QStyle::State_Enabled;
        button.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &dc);
    // Copies the button's state and palette, so this has to come after the state adjustments
    // above.
    QStyleOption arrow = button;
    // A quarter of the shorter side, at least 2: a 17 by 20 button gives 17 / 4 = 4 and leaves the
    // arrow 9 by 12.
    const int inset = std::max(2, std::min(rect.width(), rect.height()) / 4);
    arrow.rect = rect.adjusted(inset, inset, -inset, -inset);
    if (state == CBXS_PRESSED) {
        arrow.rect.translate(1, 1);
    }
    style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &dc);
}

}  // namespace

CThemeLibrary StyleThemeLibrary(QStyle* style) {
    if (!style) {
        return {};
    }
    // Each entry holds its own reference, so copies of the library share one set of themes, and
    // the last entry to go frees it.
    auto themes = std::make_shared<CStyleThemes>();
    themes->style = style;
    CThemeLibrary library;
    library.isAppThemed = [themes] { return !themes->style.isNull(); };
    library.openThemeData = [themes](QWidget*, const QString& classList) -> HTHEME {
        if (!themes->style) {
            return nullptr;
        }
        // The first class of the list the style knows wins.
        for (const QString& name : classList.split(u';')) {
            // Blanks and case don't matter: "Button; combobox" matches at its second name.
            if (name.trimmed().compare(u"COMBOBOX", Qt::CaseInsensitive) == 0) {
                auto data = std::make_unique<CThemeData>();
                data->className = QStringLiteral("COMBOBOX");
                // The address is taken before the move below empties `data`.
                const HTHEME theme = data.get();
                themes->open.insert(std::move(data));
                return theme;
            }
        }
        return nullptr;
    };
    library.closeThemeData = [themes](HTHEME theme) -> HRESULT {
        for (auto it = themes->open.begin(); it != themes->open.end(); ++it) {
            if (it->get() == theme) {
                // Erasing frees the theme and invalidates the iterator, so the loop must end here.
                // Closing the same handle again finds nothing and gives E_INVALIDARG.
                themes->open.erase(it);
                return S_OK;
            }
        }
        return E_INVALIDARG;
    };
    library.drawThemeBackground = [themes](HTHEME theme, QPainter& dc, int part, int state,
                                           const RECT& rect, const RECT* clip) -> HRESULT {
        if (!themes->style || !themes->Owns(theme) || part != CP_DROPDOWNBUTTON ||
            state < CBXS_NORMAL || state > CBXS_DISABLED) {
            return E_INVALIDARG;
        }
        dc.save();
        if (clip) {
            // QRect built from two points includes the second one, hence the - 1: a RECT from 0 to
            // 17 becomes pixels 0 to 16. Intersecting keeps whatever clip the caller had set.
            dc.setClipRect(
                QRect(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1)),
                Qt::IntersectClip);
        }
        DrawDropDownButton(
            *themes->style, dc, state,
            QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
        dc.restore();
        return S_OK;
    };
    return library;
}

CThemeWrapper::CThemeWrapper()
    : CThemeWrapper(StyleThemeLibrary(qobject_cast<QApplication*>(QCoreApplication::instance())
                                          ? QApplication::style()
                                          : nullptr)) {}

CThemeWrapper::CThemeWrapper(CThemeLibrary library) : m_library(std::move(library)) {}

CThemeWrapper::~CThemeWrapper() {
    // Runs while m_library is still alive, since members are destroyed after this body.
    CloseThemeData(false);
}

bool CThemeWrapper::IsAppThemed() const {
    return m_library.isAppThemed && m_library.isAppThemed();
}

HTHEME CThemeWrapper::OpenThemeData(QWidget* window, const QString& classList) {
    if (!m_library.openThemeData) {
        return nullptr;
    }
    // At most 259 characters are kept. The cached list is cut the same way, so an overlong list
    // still matches itself on the next call.
    QString buffer = classList.left(kClassListChars - 1);
    if (buffer.isEmpty() && window) {
        buffer = QString::fromLatin1(window->metaObject()->className()).left(kClassListChars - 1);
    }
    // The whole list must match: a list that merely begins like the cached
    // one names other classes.
    if (m_hTheme && m_pCachedWindow && m_pCachedWindow == window &&
        buffer.compare(m_strCachedClassList, Qt::CaseInsensitive) == 0) {
        return m_hTheme;
    }
    // The old theme is closed before the handle is overwritten; afterwards its handle would be
    // lost.
    CloseThemeData(false);
    const HTHEME theme = m_library.openThemeData(window, buffer);
    m_strCachedClassList.clear();
    m_pCachedWindow = nullptr;
    // Only a successful open is remembered, so a failed one is tried again on the next call.
    if (theme) {
        m_strCachedClassList = buffer;
        m_pCachedWindow = window;
    }
    m_hTheme = theme;
    return theme;
}

HRESULT CThemeWrapper::CloseThemeData(bool keep) {
    if (!m_hTheme || keep) {
        return S_OK;
    }
    HRESULT result = S_OK;
    if (m_library.closeThemeData && m_pCachedWindow) {
        // The destructor comes through here too, and an exception leaving it would end the
        // program.
        try {
            result = m_library.closeThemeData(m_hTheme);
        } catch (...) {
            result = S_FALSE;
        }
    }
    // The handle is forgotten whatever the result, so a failed close is not repeated.
    m_hTheme = nullptr;
    m_strCachedClassList.clear();
    m_pCachedWindow = nullptr;
    return result;
}

HRESULT CThemeWrapper::DrawThemeBackground(QPainter& dc, int part, int state, const RECT& rect,
                                           const RECT* clip) {
    if (!m_library.drawThemeBackground) {
        // S_FALSE counts as success for the SUCCEEDED test; a caller that wants to know whether
        // anything was drawn has to compare with S_OK.
        return S_FALSE;
    }
    return m_library.drawThemeBackground(m_hTheme, dc, part, state, rect, clip);
}
