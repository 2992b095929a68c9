#pragma once
// The page dock's browser engine, behind a small interface. The engine
// lives in a library of its own (pagedock.so), which the dock loads when it
// is first shown: the commands and a window that never shows the page map
// neither the engine nor a GL driver. The library makes one thing, the view
// of the published page with every protection of the dock's engine.

#include <QPointF>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

class IPageView {
public:
    struct CHooks {
        // A navigation the page may not make (a link the designer followed).
        std::function<void(const QUrl&)> refused;
        // A load of the page ended, well or not.
        std::function<void(bool ok)> loaded;
    };

    virtual ~IPageView() = default;

    // The view, for the dock to lay out. It remains this object's: deleting
    // this object deletes it.
    virtual QWidget* Widget() = 0;
    // Loads the published page at `url` (anew, when it is already shown).
    virtual void Show(const QUrl& url) = 0;
    // Hands where the page is scrolled to to `done`, later; never once this
    // object is gone.
    virtual void ReadScroll(std::function<void(QPointF)> done) = 0;
    virtual void ScrollTo(QPointF at) = 0;
    // The address the page is served under for the file at `place` under
    // the folder.
    virtual QUrl Address(const QString& place) const = 0;
};

// The library's one entry point, looked up by kPageViewMaker: the view of
// the files under `folder`, or null when the engine cannot start. The engine
// reads `chromiumFlags`, its switches for the dock, as its first view starts
// it.
using PageViewMaker = IPageView* (*)(const QString& folder, const QByteArray& chromiumFlags,
                                     IPageView::CHooks hooks);
inline constexpr char kPageViewMaker[] = "pagewright_make_page_view";
