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

// A missing resource or a failed write leaves the file out; publishing goes on.
void WriteScript(CSafePublishFolder& folder, const QString& relative, const QString& name) {
    if (!HasModuleResource(name, QStringLiteral("JS"))) {
        return;
    }
    // Only the part below the publish folder is lower-cased: the folder's own
    // name would be another folder on a case-sensitive file system.
    folder.WriteFile(relative.toLower(), name.toLower(),
                     LoadModuleResource(name, QStringLiteral("JS")));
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
    const CString folder = FromWide(publishFolder);
    // Without a folder there is nowhere to publish to (not the current directory).
    if (folder.isEmpty()) {
        return TRUE;
    }
    const CString scripts = WithoutTrailingSeparators(PrepareImagesFolder(publishFolder, u"x.js"));
    CSafePublishFolder publish(folder);
    if (!publish.IsOpen()) {
        return TRUE;
    }
    WriteScript(publish, scripts, QStringLiteral("collapse.js"));
    WriteScript(publish, scripts, QStringLiteral("dropdown.js"));

    PrepareImagesFolder(publishFolder, u"x.css");

    const auto copyLinkedFile = [&](const CMenuItem& item) {
        const qsizetype scheme = item.m_strURL.indexOf(u"file://");
        if (scheme < 0) {
            return;
        }
        const CString source = item.m_strURL.mid(scheme + 7);
        const CString subFolder =
            WithoutTrailingSeparators(PrepareImagesFolder(publishFolder, ToWide(source)));
        // Refuses names such as "..", empty ones and any with a separator left.
        publish.CopyFile(source, subFolder, LinkedFileName(source));
    };
    for (const CMenuItem& button : std::as_const(m_aButtons)) {
        for (const CMenuItem& group : button.m_aItems) {
            copyLinkedFile(group);
            for (const CMenuItem& link : group.m_aItems) {
                copyLinkedFile(link);
            }
        }
    }
    return TRUE;
}
