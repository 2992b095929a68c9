// The reference the design window is weighed against: a bare Qt main window
// with a menu bar, a toolbar and a dock. Like `pagewright edit`, it prints
// "shown window" to standard error once it is first on the screen when
// PAGEWRIGHT_REPORT_SHOWN is set.

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <cstdio>
#include <memory>

namespace {

// Event filter on the whole application that reports the first exposure of one window. It keeps a
// reference to the window, so the window must outlive it.
class CShownReport : public QObject {
public:
    explicit CShownReport(QWidget& window) : m_window(window) {
        // The filter goes on the application because the window's native handle need not exist yet
        // at this point, before the window is shown.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        // An Expose event is also sent when a window stops being exposed, hence the isExposed()
        // test. The target is never null, so once it equals windowHandle() the handle can be
        // dereferenced.
        if (event->type() == QEvent::Expose && !m_bShown && target == m_window.windowHandle() &&
            m_window.windowHandle()->isExposed()) {
            m_bShown = true;
            // The filter runs before the window gets the event. The zero timer puts the line off
            // until control is back in the event loop, after this event has been handled.
            QTimer::singleShot(0, this, [] {
                std::fputs("shown window\n", stderr);
                std::fflush(stderr);
            });
        }
        return false;
    }

private:
    QWidget& m_window;
    bool m_bShown = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QStyle* style = window.style();
    const struct {
        const char* menu;
        const char* action;
        QStyle::StandardPixmap icon;
    } actions[] = {{"&File", "&Open...", QStyle::SP_DialogOpenButton},
                   {"&File", "&Save", QStyle::SP_DialogSaveButton},
                   {"&Edit", "&Undo", QStyle::SP_ArrowBack},
                   {"&Edit", "&Redo", QStyle::SP_ArrowForward},
                   {"&View", "&Refresh", QStyle::SP_BrowserReload}};
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    for (const auto& entry : actions) {
        // Entries that name the same menu share it: the first "&File" entry creates the menu and
        // the second finds it by its text, so the five entries make three menus.
        QMenu* menu = nullptr;
        for (QAction* existing : window.menuBar()->actions()) {
            if (existing->text() == QLatin1String(entry.menu)) {
                menu = existing->menu();
            }
        }
        if (menu == nullptr) {
            menu = window.menuBar()->addMenu(QString::fromLatin1(entry.menu));
        }
        QAction* action =
            menu->addAction(style->standardIcon(entry.icon), QString::fromLatin1(entry.action));
        tools->addAction(action);
    }
    auto* dock = new QDockWidget(QStringLiteral("Items"), &window);
    auto* items = new QListWidget;
    items->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    dock->setWidget(items);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.setCentralWidget(new QLabel(QStringLiteral("A bare main window")));
    window.resize(1280, 640);  // as the design window starts
    // Declared after the window so that it is destroyed first, and filled before show() so that
    // the first exposure is not missed.
    std::unique_ptr<CShownReport> report;
    if (qEnvironmentVariableIsSet("PAGEWRIGHT_REPORT_SHOWN")) {
        report = std::make_unique<CShownReport>(window);
    }
    window.show();
    return QApplication::exec();
}
