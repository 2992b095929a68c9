#include "host/designer/pagedock/PageDock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "host/HostError.h"
#include "host/designer/pagedock/EngineSandbox.h"
#include "host/designer/pagedock/PageView.h"
#include "host/designer/view/PageArea.h"
#include "host/designer/view/WidthPreset.h"
#include "host/loader/InstallPaths.h"

namespace {

// The phone's width fits beside the design view in a window of a usual
// size; the tablet's and wider ones only below it.
constexpr int kWidestBeside = 600;
constexpr int kSpareBeside = 40;  // the dock's frame and a scroll bar
constexpr int kHeightBelow = 300;
constexpr int kHeightOfOthers = 110;

const QString kIndex = QStringLiteral("index.html");
// How often the dock looks whether the window has been drawn yet.
constexpr int kDrawnPollMs = 10;

// The engine's library, loaded once and never unloaded (its threads outlive
// any view); null with `error` set when it cannot be loaded.
PageViewMaker LoadPageViewMaker(QString& error) {
    static QLibrary* library = nullptr;
    static PageViewMaker maker = nullptr;
    if (maker != nullptr) {
        return maker;
    }
    if (library == nullptr) {
        library = new QLibrary(FindPageDockLibrary(QCoreApplication::applicationDirPath(),
                                                   QStringLiteral(ARBELON_PAGEDOCK_BUILD)));
    }
    maker = reinterpret_cast<PageViewMaker>(library->resolve(kPageViewMaker));
    if (maker == nullptr) {
        error = library->errorString();
    }
    return maker;
}

}  // namespace

CPageDock::CPageDock(QMainWindow& window, Publisher publish)
    : QDockWidget(QStringLiteral("Page"), &window),
      m_window(window),
      m_publish(std::move(publish)),
      m_refresher({.publish = [this] { return PublishPage(); },
                   .load = [this] { LoadPage(); },
                   .report = [this](const QString& note) { ShowNote(note); }}) {
    setObjectName(QStringLiteral("pageDock"));
    setAccessibleName(QStringLiteral("Page"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pNote = new QLabel;
    m_pNote->setObjectName(QStringLiteral("pageNote"));
    m_pNote->setWordWrap(true);
    m_pNote->setTextFormat(Qt::PlainText);
    m_pNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pNote->setMargin(4);
    m_pNote->hide();
    column->addWidget(m_pNote);
    m_pArea = new CPageArea(QStringLiteral("pageArea"), QStringLiteral("pageBackground"));
    m_pArea->setAccessibleName(QStringLiteral("Published page area"));
    // Only a width wider than the dock scrolls here; the page scrolls itself.
    m_pArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_pArea, 1);
    setWidget(content);

    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_refresher.Run(Now());
        Schedule();
    });
    m_window.addDockWidget(Qt::BottomDockWidgetArea, this);
    hide();
}

CPageDock::~CPageDock() = default;

Qt::DockWidgetArea CPageDock::AreaFor(int width) {
    return width != CWidthPreset::kFitToWindow && width <= kWidestBeside ? Qt::RightDockWidgetArea
                                                                         : Qt::BottomDockWidgetArea;
}

void CPageDock::Follow(const CPageSource& source, int width) {
    if (width != m_nWidth) {
        const bool moves = m_nWidth < 0 || AreaFor(width) != AreaFor(m_nWidth);
        m_nWidth = width;
        if (moves) {
            Place();
        }
        // The page lays itself out again at the new width, as a browser
        // window resized would: nothing to publish.
        ApplyWidth();
    }
    m_refresher.Follow(source, Now());
    Schedule();
}

void CPageDock::Place() {
    if (isFloating()) {
        return;
    }
    const Qt::DockWidgetArea area = AreaFor(m_nWidth);
    const bool beside = area == Qt::RightDockWidgetArea;
    // Beside the view, the page takes the window's whole height.
    m_window.setCorner(Qt::BottomRightCorner,
                       beside ? Qt::RightDockWidgetArea : Qt::BottomDockWidgetArea);
    m_window.addDockWidget(area, this, beside ? Qt::Horizontal : Qt::Vertical);
    // A hidden dock keeps no size: it is given one when shown. Below the
    // view, the page takes the height and the docks beside it keep a few
    // lines.
    if (!isVisible()) {
        return;
    }
    if (beside) {
        m_window.resizeDocks({this}, {m_nWidth + kSpareBeside}, Qt::Horizontal);
        return;
    }
    QList<QDockWidget*> docks{this};
    QList<int> heights{kHeightBelow};
    for (QDockWidget* other : m_window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->isVisible() && !other->isFloating() &&
            m_window.dockWidgetArea(other) == area) {
            docks.append(other);
            heights.append(kHeightOfOthers);
        }
    }
    m_window.resizeDocks(docks, heights, Qt::Vertical);
}

void CPageDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    m_bShown = true;
    if (m_pView == nullptr) {
        if (const QString refusal = CEngineSandbox::Current().Refusal(); !refusal.isEmpty()) {
            ShowNote(refusal);
            return;
        }
        Place();
        if (!m_bStarting) {
            m_bStarting = true;
            // The design view first: a window opened with the dock shown
            // draws itself before the engine loads.
            QTimer::singleShot(0, this, [this] { StartEngineOnceDrawn(); });
        }
        return;
    }
    Schedule();
}

void CPageDock::StartEngineOnceDrawn() {
    const QWindow* shown = m_window.windowHandle();
    if (m_bShown && shown != nullptr && !shown->isExposed()) {
        QTimer::singleShot(kDrawnPollMs, this, [this] { StartEngineOnceDrawn(); });
        return;
    }
    m_bStarting = false;
    if (!m_bShown || m_pView != nullptr) {
        // Hidden again before the window was drawn: the next show starts it.
        return;
    }
    StartEngine();
    Schedule();
}

void CPageDock::hideEvent(QHideEvent* event) {
    QDockWidget::hideEvent(event);
    // A hidden page is not kept up to date; showing it again catches up.
    m_bShown = false;
    m_timer.stop();
}

void CPageDock::StartEngine() {
    m_folder = std::make_unique<QTemporaryDir>();
    QString error;
    const PageViewMaker make = LoadPageViewMaker(error);
    if (make == nullptr) {
        ShowNote(QStringLiteral("The browser engine could not be loaded: ") + error);
        return;
    }
    m_pView.reset(make(m_folder->path(), CEngineSandbox::Current().DockChromiumFlags(),
                       {.refused =
                            [this](const QUrl& url) {
                                ShowNote(QStringLiteral("Links are not followed here (Preview "
                                                        "in Browser follows them): ") +
                                         url.toDisplayString());
                            },
                        .loaded = [this](bool ok) { PageLoaded(ok); }}));
    m_page = m_pView->Address(kIndex);
    QWidget* view = m_pView->Widget();
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_pArea->SetContent(view);
    ApplyWidth();
}

void CPageDock::ApplyWidth() {
    if (m_pView == nullptr) {
        return;
    }
    m_pArea->SetContentWidth(m_nWidth);
}

CPageRefresher::CPublished CPageDock::PublishPage() {
    CPageRefresher::CPublished published;
    if (!m_folder->isValid()) {
        published.note = QStringLiteral("pagewright: cannot create a temporary folder: ") +
                         m_folder->errorString();
        return published;
    }
    QStringList lines;
    try {
        const CPublishResult result = m_publish(m_folder->path());
        published.written = true;
        m_page = AddressOf(result.current.isEmpty() ? result.index : result.current);
        for (const QString& failure : result.failures) {
            lines.append(FileFailureLine(failure));
        }
        const QString warnings = QString::fromUtf8(result.warnings).trimmed();
        if (!warnings.isEmpty()) {
            lines.append(warnings);
        }
    } catch (const std::exception&) {
        lines.append(CurrentFailureLine());
    }
    if (!published.written) {
        lines.prepend(QStringLiteral("The page was not updated:"));
    }
    published.note = lines.join(u'\n');
    return published;
}

QUrl CPageDock::AddressOf(const QString& page) const {
    const QString place = QDir(m_folder->path()).relativeFilePath(page);
    if (page.isEmpty() || QDir::isAbsolutePath(place) || place.startsWith(QLatin1String("../"))) {
        return m_pView->Address(kIndex);
    }
    return m_pView->Address(place);
}

void CPageDock::LoadPage() {
    if (!m_bLoaded) {
        m_pView->Show(m_page);
        return;
    }
    // Where the designer had scrolled to, asked before the page goes.
    m_pView->ReadScroll([this](QPointF at) {
        m_scroll = at;
        m_pView->Show(m_page);
    });
}

void CPageDock::PageLoaded(bool ok) {
    if (onPageLoaded) {
        onPageLoaded(ok);
    }
    if (!m_refresher.Loading()) {
        // The designer followed a link in the page: not ours to restore.
        return;
    }
    m_bLoaded = true;
    if (ok && !m_scroll.isNull()) {
        m_pView->ScrollTo(m_scroll);
    }
    if (!ok) {
        ShowNote(QStringLiteral("The published page could not be loaded."));
    }
    m_refresher.LoadFinished(Now());
    if (onReloaded) {
        onReloaded();
    }
    Schedule();
}

void CPageDock::Schedule() {
    const std::optional<qint64> due = m_refresher.Due();
    if (!m_bShown || m_pView == nullptr || !due) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp<qint64>(*due - Now(), 0, CPageRefresher::kSettleMs)));
}

void CPageDock::ShowNote(const QString& note) {
    m_pNote->setText(note);
    m_pNote->setAccessibleName(note);
    m_pNote->setVisible(!note.isEmpty());
}
