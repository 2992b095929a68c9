// edit: the design window.

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/commands/Commands.h"
#include "host/designer/document/BreakpointChoices.h"
#include "host/designer/document/DesignDocument.h"
#include "host/designer/pagedock/PageDock.h"
#include "host/designer/recovery/RecoveryOffer.h"
#include "host/designer/window/DesignWindow.h"
#include "host/designer/window/MessageBoxes.h"
#include "host/loader/ExtensionModule.h"

namespace {

// A platform a person looks at, where a message box can be answered.
bool HasVisibleDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

// With PAGEWRIGHT_REPORT_SHOWN set, standard error says when the window is
// first on the screen ("shown window"), when the page dock is first shown
// ("shown page dock") and when its page has first loaded ("loaded page"):
// what benchmarks time the whole program by, from outside.
class CShownReport : public QObject {
public:
    explicit CShownReport(QWidget& window) : m_window(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Expose && !m_bWindow && target == m_window.windowHandle() &&
            m_window.windowHandle()->isExposed()) {
            m_bWindow = true;
            // Once the expose is handled, the first frame has been drawn.
            QTimer::singleShot(0, this, [] { Say("shown window"); });
        } else if (event->type() == QEvent::Show && !m_bDock &&
                   target->objectName() == u"pageDock") {
            m_bDock = true;
            Say("shown page dock");
            if (auto* dock = dynamic_cast<CPageDock*>(target)) {
                WatchPage(*dock);
            }
        }
        return false;
    }

private:
    static void Say(const char* line) {
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
    }

    void WatchPage(CPageDock& dock) {
        dock.onPageLoaded = [this](bool ok) {
            if (ok && !m_bPage) {
                m_bPage = true;
                Say("loaded page");
            }
        };
    }

    QWidget& m_window;
    bool m_bWindow = false;
    bool m_bDock = false;
    bool m_bPage = false;
};

const COptionSpec kSite{QStringLiteral("--site")};
const COptionSpec kBreakpoints{QStringLiteral("--breakpoints")};

void RunEdit(const CParsedArgs& args, CCommandContext& context) {
    const CBreakpointChoices breakpoints = CBreakpointChoices::Parse(
        args.Value(kBreakpoints.name, QString::fromLatin1(CBreakpointChoices::kDefaultList)));
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw CHostError(QStringLiteral("the design window needs a graphical application"));
    }
    CLoadedModule factory(ModuleFor(args, context));
    CDesignDocument document(factory);
    // The site must be readable before a window opens: the same one-line
    // error as every other command, shown on the display too, since a
    // desktop launch has no terminal to read it in. Its faults are the
    // window's to show, over the structure it starts with.
    const QString site = args.Value(kSite.name);
    try {
        if (args.Has(kSite.name)) {
            ReadInputFile(site);
        }
    } catch (const CHostError& e) {
        if (HasVisibleDisplay()) {
            ShowMessage(nullptr, QStringLiteral("pagewright: ") + e.Message(),
                        QMessageBox::Critical);
        }
        throw;
    }
    CDesignWindow window(document, breakpoints);
    std::unique_ptr<CShownReport> report;
    if (qEnvironmentVariableIsSet("PAGEWRIGHT_REPORT_SHOWN")) {
        report = std::make_unique<CShownReport>(window);
    }
    window.show();
    if (args.Has(kSite.name)) {
        window.LoadSiteFile(site);
    }
    const QString project = args.positional.value(0);
    if (!project.isEmpty()) {
        window.OpenAtStart(project);
    }
    OfferLeftBehindWork(window, project);
    QApplication::exec();
}

}  // namespace

QList<CCommand> EditCommands() {
    return {
        {"edit",
         "open the design window",
         "Usage: pagewright edit [PROJECT] [--site FILE] [--breakpoints LIST]\n"
         "\n"
         "Opens the design window: the bar painted at a chosen width (Phone 400,\n"
         "Tablet 768, Desktop 1200 or the window's), its properties (Alt+Return or a\n"
         "double-click), undo and redo, saving, publishing and a preview in the\n"
         "browser (F5). A PROJECT that does not exist yet starts from the default\n"
         "object and is created by the first save; one that cannot be read opens\n"
         "the window on an untitled project, with the error shown, and is left\n"
         "as it is.\n"
         "\n"
         "On the bar, a click selects a button: Return or a double-click edits it,\n"
         "Delete removes it, Alt+Left and Alt+Right or a drag move it, F2 renames\n"
         "it, Ctrl+D duplicates it and Insert adds a new one; each change is one\n"
         "undo step, named in the Edit menu. View > Page (F6) shows the published\n"
         "page in a browser engine beside the bar, refreshed after every change.\n"
         "\n"
         "Unsaved work is kept in a recovery copy beside the settings; after a\n"
         "crash the next start offers to restore it (all copies without PROJECT).\n"
         "\n"
         "  --site FILE         the site structure the link and page dialogs offer\n"
         "                      and Publish writes (default: a small sample site for\n"
         "                      the dialogs); one with faults is refused with them,\n"
         "                      as \"pagewright site\" names them\n"
         "  --breakpoints LIST  comma-separated widths in pixels whose font sizes can\n"
         "                      be edited (default 768,480), besides those the project\n"
         "                      has font sizes for; only those it has are published\n"
         "\n"
         "Needs a display; QT_QPA_PLATFORM chooses another Qt platform.\n",
         {kSite, kBreakpoints},
         0,
         1,
         RunEdit},
    };
}
