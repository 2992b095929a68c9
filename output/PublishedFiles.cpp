// Head scripts, the document-ready script, resource requests and the files
// written into the publish folder.

#include "core/PagewrightExtension.h"
#include "output/PublishPaths.h"
#include "output/SafePublishFolder.h"
#include "platform/ModuleResources.h"

namespace {

void AddUnique(CStringArray& list, const CString& name) {
    if (!list.contains(name, Qt::CaseSensitive)) {
        list.append(name);
    }
}

// PrepareImagesFolder answers "sub\"; below the folder both separators work.
QString WithoutTrailingSeparators(QString relative) {
    while (relative.endsWith(u'\\') || relative.endsWith(u'/')) {
        relative.chop(1);
    }
    return relative;
}

// A report field stays on its line and in its column whatever a path holds.
QString ReportField(const QString& text) {
    QString field;
    field.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            field += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            field += c;
        }
    }
    return field;
}

// Where a file lands, as the site's own relative address.
QString PlaceInSite(const QString& relative, const QString& name) {
    QString place = relative;
    place.replace(u'\\', u'/');
    return place.isEmpty() ? name : place + u'/' + name;
}

// What one CopyFiles did, a line per file: "copied", the source and its place
// in the site, or "failed", the place and why; fields are separated by tabs.
class CCopyReport {
public:
    explicit CCopyReport(CStringArray& lines) : m_lines(lines) { m_lines.clear(); }

    void Copied(const QString& source, const QString& place) {
        m_lines.append(QStringLiteral("copied\t") + ReportField(source) + u'\t' +
                       ReportField(place));
    }
    void Failed(const QString& place, const QString& reason) {
        m_lines.append(QStringLiteral("failed\t") + ReportField(place) + u'\t' +
                       ReportField(reason));
        m_bFailed = true;
    }
    bool AnyFailed() const { return m_bFailed; }

private:
    CStringArray& m_lines;
    bool m_bFailed = false;
};

// A missing resource leaves the file out; a failed write is reported.
void WriteScript(CSafePublishFolder& folder, const QString& relative, const QString& name,
                 CCopyReport& report) {
    if (!HasModuleResource(name, QStringLiteral("JS"))) {
        return;
    }
    // Only the part below the publish folder is lower-cased: the folder's own
    // name would be another folder on a case-sensitive file system.
    const QString below = relative.toLower();
    const QString file = name.toLower();
    if (!folder.WriteFile(below, file, LoadModuleResource(name, QStringLiteral("JS")))) {
        report.Failed(PlaceInSite(below, file), folder.ErrorString());
    }
}

bool HasIcon(const CMenuItemArray& buttons) {
    for (const CMenuItem& button : buttons) {
        if (!button.m_strIcon.isEmpty()) {
            return true;
        }
        for (const CMenuItem& group : button.m_aItems) {
            if (!group.m_strIcon.isEmpty()) {
                return true;
            }
            for (const CMenuItem& link : group.m_aItems) {
                if (!link.m_strIcon.isEmpty()) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

CString CPagewrightExtension::GetHeaderHtml() {
    CString prefix = GetPublishSubFolder(u"x.js");
    if (!prefix.isEmpty()) {
        prefix += u'/';
    }
    return QStringLiteral("<script type=\"text/javascript\" src=\"") + prefix +
           QStringLiteral("collapse.js\"></script>\r\n") +
           QStringLiteral("<script type=\"text/javascript\" src=\"") + prefix +
           QStringLiteral("dropdown.js\"></script>\r\n");
}

CString CPagewrightExtension::GetDocumentReadyScript() {
    return QStringLiteral(
        "   $(document).on('click','.$ID$-navbar-collapse.in',function(e)\r\n"
        "   {\r\n"
        "      if ($(e.target).is('a') && ($(e.target).attr('class') != 'dropdown-toggle')) \r\n"
        "      {\r\n"
        "         $(this).collapse('hide');\r\n"
        "      }\r\n"
        "   });\r\n");
}

void CPagewrightExtension::IncludeResource(CStringArray& resources) {
    AddUnique(resources, QStringLiteral("jquery-1.12.4.min.js"));
    if (HasIcon(m_aButtons)) {
        AddUnique(resources, QStringLiteral("fontawesome-webfont.ttf"));
    }
}

CString CPagewrightExtension::PrepareImagesFolder(LPCWSTR folder, LPCWSTR fileName) {
    const CString subFolder = GetPublishSubFolder(fileName);
    // Creates the folder itself; a subfolder that would lead out of it is not made.
    CSafePublishFolder publish(FromWide(folder));
    if (subFolder.isEmpty()) {
        return {};
    }
    publish.MakeFolders(subFolder);
    return subFolder + u'\\';
}

BOOL CPagewrightExtension::CopyFiles(LPCWSTR publishFolder, LPCWSTR) {
    CCopyReport report(m_aCopyReport);
    const CString folder = FromWide(publishFolder);
    // Without a folder there is nowhere to publish to (not the current directory).
    if (folder.isEmpty()) {
        report.Failed({}, QStringLiteral("no publish folder was given"));
        return FALSE;
    }
    const CString scripts = WithoutTrailingSeparators(PrepareImagesFolder(publishFolder, u"x.js"));
    CSafePublishFolder publish(folder);
    if (!publish.IsOpen()) {
        report.Failed({}, folder + QStringLiteral(": ") + publish.ErrorString());
        return FALSE;
    }
    WriteScript(publish, scripts, QStringLiteral("collapse.js"), report);
    WriteScript(publish, scripts, QStringLiteral("dropdown.js"), report);

    PrepareImagesFolder(publishFolder, u"x.css");

    const auto copyLinkedFile = [&](const CMenuItem& item) {
        if (!IsFileLink(item.m_strURL)) {
            return;
        }
        const CString source = FileLinkPath(item.m_strURL);
        const CString name = LinkedFileName(source);
        // The system's own files describe this machine and its processes;
        // no link publishes them, and no folder is made for them.
        if (const CString system = SystemFolderOf(source); !system.isEmpty()) {
            report.Failed(PlaceInSite(GetPublishSubFolder(ToWide(source)), name),
                          QStringLiteral("refused: the link \"%1\" names a file under %2")
                              .arg(item.m_strURL, system));
            return;
        }
        const CString subFolder =
            WithoutTrailingSeparators(PrepareImagesFolder(publishFolder, ToWide(source)));
        const QString place = PlaceInSite(subFolder, name);
        // Refuses names such as "..", empty ones and any with a separator left.
        if (publish.CopyFile(source, subFolder, name)) {
            report.Copied(source, place);
        } else {
            report.Failed(place,
                          QStringLiteral("cannot copy %1: %2").arg(source, publish.ErrorString()));
        }
    };
    for (const CMenuItem& button : std::as_const(m_aButtons)) {
        for (const CMenuItem& group : button.m_aItems) {
            copyLinkedFile(group);
            for (const CMenuItem& link : group.m_aItems) {
                copyLinkedFile(link);
            }
        }
    }
    return report.AnyFailed() ? FALSE : TRUE;
}

QString CPagewrightExtension::CopyFilesReport() const {
    return m_aCopyReport.join(u'\n');
}
