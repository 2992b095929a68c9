// The link dialog for each kind of link, the group dialog and the page
// picker, each built and initialised as on opening, without a modal run.

#include <QCoreApplication>
#include <memory>

#include "core/XmlDocument.h"
#include "editor/GroupDlg.h"
#include "editor/LinkDlg.h"
#include "editor/SelectPageDlg.h"
#include "host/gallery/GalleryViews.h"

namespace {

// A small site: pages at the top, a folder with a folder inside, bookmarks
// on "About" and on the current page "Home".
const QString kGallerySite = QStringLiteral(
    "<?xml version=\"1.0\"?>"
    "<site>"
    "<page name=\"Home\" url=\"index.html\" current_page=\"true\"><bookmark name=\"top\"/></page>"
    "<page name=\"About\" url=\"about.html\">"
    "<bookmark name=\"team\"/><bookmark name=\"history\"/><bookmark name=\"awards\"/></page>"
    "<folder name=\"Products\">"
    "<page name=\"Lamps\" url=\"products/lamps.html\"/>"
    "<page name=\"Chairs\" url=\"products/chairs.html\"/>"
    "<folder name=\"Tables\">"
    "<page name=\"Dining tables\" url=\"products/tables/dining.html\"/>"
    "<page name=\"Desks\" url=\"products/tables/desks.html\"/></folder>"
    "</folder>"
    "<folder name=\"Journal\"><page name=\"Spring\" url=\"journal/spring.html\"/></folder>"
    "<page name=\"Contact\" url=\"contact.html\"/>"
    "</site>");

// Builds a new tree for each picture. The caller owns it and the dialogs get only a raw pointer,
// so it has to be declared before the dialog and so outlive it.
std::unique_ptr<CXmlDocument> GallerySite() {
    auto document = std::make_unique<CXmlDocument>();
    document->Parse(kGallerySite);
    return document;
}

// The dialogs read the host's settings (URL history, folder expanded last):
// a picture must not depend on what this machine's user left there.
class CScratchSettings {
public:
    // The real names are taken in the initialisers, before the body replaces them. A QSettings
    // built without arguments takes its location from these two application-wide names.
    CScratchSettings()
        : m_organization(QCoreApplication::organizationName()),
          m_application(QCoreApplication::applicationName()) {
        QCoreApplication::setOrganizationName(QStringLiteral("Arbelon Gallery"));
        QCoreApplication::setApplicationName(QStringLiteral("No Settings"));
    }
    // Runs on every way out of a render function, the early return after a failed Create included,
    // so the names never stay changed for the next view.
    ~CScratchSettings() {
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setApplicationName(m_application);
    }
    // A copy that died first would put the real names back while the other object's picture was
    // still being made.
    CScratchSettings(const CScratchSettings&) = delete;
    CScratchSettings& operator=(const CScratchSettings&) = delete;

private:
    QString m_organization;
    QString m_application;
};

struct LinkCase {
    const char* name;
    bool newItem;
    const char* text;
    const char* url;
    const char* target;
    const char* icon;
};

QImage RenderLink(const LinkCase& c) {
    // Declared first and so destroyed last: the dialog is built, filled and torn down while the
    // scratch names are in force.
    CScratchSettings settings;
    const std::unique_ptr<CXmlDocument> site = GallerySite();
    CLinkDlg dialog;
    dialog.m_bNewItem = c.newItem ? 1 : 0;
    dialog.m_pSiteStructure = site.get();
    dialog.m_strText = QString::fromUtf8(c.text);
    dialog.m_strURL = QString::fromUtf8(c.url);
    dialog.m_strTarget = QString::fromUtf8(c.target);
    dialog.m_strIcon = QString::fromUtf8(c.icon);
    // The fields are set before Create and OnInitDialog, so that both find them filled. A null
    // image is the sign of failure, which RunGallery turns into an error.
    if (!dialog.Create()) {
        return QImage();
    }
    dialog.OnInitDialog();
    return GrabWidget(dialog);
}

QImage RenderGroup() {
    CGroupDlg dialog;
    dialog.m_strGroupName = QStringLiteral("Furniture");
    if (!dialog.Create()) {
        return QImage();
    }
    dialog.OnInitDialog();
    return GrabWidget(dialog);
}

QImage RenderPicker(QSize grownBy) {
    CScratchSettings settings;
    const std::unique_ptr<CXmlDocument> site = GallerySite();
    CSelectPageDlg dialog;
    dialog.m_pSiteStructure = site.get();
    dialog.m_strPageName = QStringLiteral("desks");
    if (!dialog.Create()) {
        return QImage();
    }
    dialog.OnInitDialog();
    // A default QSize is -1 by -1, so adding it would shrink the dialog by a pixel each way;
    // isEmpty keeps the opening size. Growing comes after OnInitDialog, so the picture shows a
    // dialog resized once it is open.
    if (!grownBy.isEmpty()) {
        dialog.resize(dialog.size() + grownBy);
    }
    return GrabWidget(dialog);
}

const LinkCase kLinkCases[] = {
    {"link-new", true, "Link", "", "", ""},
    {"link-page-bookmark", false, "Our team", "./about.html#team", "_self", "users"},
    // As the page picker stores a page: its "url".
    {"link-page-picked", false, "Awards", "about.html#awards", "_self", "trophy"},
    {"link-email", false, "Write to us", "mailto:info@example.com", "", "envelope"},
    {"link-file", false, "Price list", "file:///srv/shop/price-list.pdf", "_blank", "file-pdf-o"},
    {"link-smart", false, "Next", "smartlink://next", "frame2", "arrow-right"},
};

}  // namespace

QList<CGalleryView> DialogGalleryViews() {
    QList<CGalleryView> views;
    for (const LinkCase& c : kLinkCases) {
        // The lambda runs after this function has returned. Capturing by reference holds because c
        // names an element of kLinkCases, which lives as long as the program.
        views.append({QString::fromLatin1(c.name), [&c] { return RenderLink(c); }});
    }
    views.append({QStringLiteral("group"), RenderGroup});
    views.append({QStringLiteral("select-page-opening"), [] { return RenderPicker(QSize()); }});
    views.append(
        {QStringLiteral("select-page-grown"), [] { return RenderPicker(QSize(200, 140)); }});
    return views;
}
