#include "editor/LinkDlgState.h"

#include <algorithm>
#include <utility>

#include "core/IconTable.h"
#include "core/XmlDocument.h"
#include "editor/PagePrompt.h"
#include "editor/SiteSearch.h"
#include "resources/Resource.h"

namespace {

int InRange(int index, qsizetype count) {
    return index >= 0 && index < count ? index : -1;
}

// The scheme in lower case: what comes before the first ":"; empty with no ":".
QString Scheme(const QString& url) {
    const qsizetype colon = url.indexOf(u':');
    return colon < 0 ? QString() : url.left(colon).toLower();
}

bool IsSmartLinkUrl(const QString& url) {
    return Scheme(url) == u"smartlink";
}

// The page name a relative address stands for: its last path segment
// without the extension ("./about.html#team" gives "about").
QString PageNameOf(const QString& url) {
    QString name = url.mid(url.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    return name;
}

// The part of a relative address that names a page: before the first "#",
// without a leading "./". Empty for an anchor alone.
QString PageAddressOf(const QString& url) {
    QString address = url.left(url.indexOf(u'#'));
    if (address.startsWith(u"./")) {
        address.remove(0, 2);
    }
    return address;
}

// The path of a "file:" address, with or without the "//" after the scheme.
QString FilePathOf(const QString& url) {
    const qsizetype slashes = url.indexOf(u"file://", 0, Qt::CaseInsensitive);
    return slashes >= 0 ? url.mid(slashes + 7) : url.mid(url.indexOf(u':') + 1);
}

bool HasFileSlashes(const QString& url) {
    return url.contains(u"file://", Qt::CaseInsensitive);
}

// An e-mail link's address with its scheme, however it was typed.
QString WithMailto(const QString& url) {
    const QString address = url.trimmed();
    return address.startsWith(u"mailto:", Qt::CaseInsensitive)
               ? url
               : QStringLiteral("mailto:") + address;
}

}  // namespace

const QStringList& CLinkDlgState::LinkToEntries() {
    static const QStringList entries = {
        QStringLiteral("External web address"), QStringLiteral("Page in this project"),
        QStringLiteral("Email address"), QStringLiteral("File"), QStringLiteral("Smart link")};
    return entries;
}

const QStringList& CLinkDlgState::TargetKindEntries() {
    static const QStringList entries = {QStringLiteral("Open in the same browser window"),
                                        QStringLiteral("Open in a new browser window"),
                                        QStringLiteral("Open in another window or frame")};
    return entries;
}

const QStringList& CLinkDlgState::TargetEntries() {
    static const QStringList entries = {QStringLiteral("_blank"), QStringLiteral("_self"),
                                        QStringLiteral("_parent"), QStringLiteral("_top")};
    return entries;
}

const QStringList& CLinkDlgState::SmartLinkEntries() {
    static const QStringList entries = {QStringLiteral("Parent Page"),
                                        QStringLiteral("Child Page"),
                                        QStringLiteral("Next Page"),
                                        QStringLiteral("Previous Page "),
                                        QStringLiteral("Back"),
                                        QStringLiteral("Close the current browser window"),
                                        QStringLiteral("Print the current page"),
                                        QStringLiteral("Reload Page")};
    return entries;
}

const QStringList& CLinkDlgState::SmartLinkUrls() {
    static const QStringList urls = {
        QStringLiteral("smartlink://parent"), QStringLiteral("smartlink://child"),
        QStringLiteral("smartlink://next"),   QStringLiteral("smartlink://previous"),
        QStringLiteral("smartlink://back"),   QStringLiteral("smartlink://close"),
        QStringLiteral("smartlink://print"),  QStringLiteral("smartlink://reload")};
    return urls;
}

QString CLinkDlgState::IconEntry(int index) {
    if (index == 0) {
        return QStringLiteral("(None)");
    }
    return index > 0 && index < IconEntryCount() ? GetIconName(index - 1) : QString();
}

int CLinkDlgState::IconEntryCount() {
    return GetIconCount() + 1;
}

CLinkDlgState::Controls::Flags* CLinkDlgState::Controls::Find(int id) {
    const auto it = std::find(kSwitchedIds.begin(), kSwitchedIds.end(), id);
    return it == kSwitchedIds.end() ? nullptr : &m_flags[size_t(it - kSwitchedIds.begin())];
}

const CLinkDlgState::Controls::Flags* CLinkDlgState::Controls::Find(int id) const {
    return const_cast<Controls*>(this)->Find(id);
}

bool CLinkDlgState::Controls::IsVisible(int id) const {
    const Flags* flags = Find(id);
    return !flags || flags->bVisible;
}

bool CLinkDlgState::Controls::IsEnabled(int id) const {
    const Flags* flags = Find(id);
    return !flags || flags->bEnabled;
}

void CLinkDlgState::Controls::Show(int id, bool show) {
    if (Flags* flags = Find(id)) {
        flags->bVisible = show;
    }
}

void CLinkDlgState::Controls::Enable(int id, bool enable) {
    if (Flags* flags = Find(id)) {
        flags->bEnabled = enable;
    }
}

CLinkDlgState::Focus CLinkDlgState::TakeFocus() {
    return std::exchange(m_focus, Focus{});
}

void CLinkDlgState::MoveFocus(int id, bool selectText) {
    m_focus = {id, selectText};
}

void CLinkDlgState::DataFromControls() {
    const Controls& c = m_controls;
    m_strText = c.strText;
    m_strURL = c.strUrl;
    m_strPageName = c.strPage;
    m_nLinkKind = c.nLinkTo;
    m_strTarget = c.strTarget;
    m_strFileName = c.strFile;
    m_nTargetKind = c.nTargetKind;
    m_nSmartLinkType = c.nSmartLink;
}

void CLinkDlgState::DataToControls() {
    Controls& c = m_controls;
    c.strText = m_strText;
    c.strUrl = m_strURL;
    c.strPage = m_strPageName;
    c.nLinkTo = InRange(m_nLinkKind, LinkToEntries().size());
    c.strTarget = m_strTarget;
    c.strFile = m_strFileName;
    c.nTargetKind = InRange(m_nTargetKind, TargetKindEntries().size());
    c.nSmartLink = InRange(m_nSmartLinkType, SmartLinkEntries().size());
}

// One row of the control-state table: which group holds the shared place,
// the label beside it, and which of target and bookmark take input.
void CLinkDlgState::ApplyKind(int kind) {
    Controls& c = m_controls;
    c.Show(IDC_URL, kind == kExternal || kind == kEmail);
    c.Show(IDC_PAGE, kind == kPage);
    c.Show(IDC_SELECT, kind == kPage);
    c.Show(IDC_FILE, kind == kFile);
    c.Show(IDC_BROWSE, kind == kFile);
    c.Show(IDC_SMART_LINK, kind == kSmartLink);
    c.Enable(IDC_TARGET_KIND, kind != kEmail);
    c.Enable(IDC_TARGET, kind != kEmail);
    if (m_bBookmarks) {
        c.Enable(IDC_BOOKMARK, kind == kPage);
    }
    switch (kind) {
        case kExternal:
            c.strUrlLabel = QStringLiteral("&URL:");
            break;
        case kPage:
            c.strUrlLabel = QStringLiteral("&Page:");
            break;
        case kEmail:
            c.strUrlLabel = QStringLiteral("T&o:");
            break;
        case kFile:
            c.strUrlLabel = QStringLiteral("Filename:");
            break;
        default:
            c.strUrlLabel = QStringLiteral("Type:");
            break;
    }
}

// From `element`, or the current page when none is given; with neither, the
// list keeps what it has.
void CLinkDlgState::FillBookmarks(CXmlElement* element) {
    if (!m_bBookmarks) {
        return;
    }
    if (!element) {
        element = m_pCurrentPage;
    }
    if (!element || !m_pSiteStructure) {
        return;
    }
    QStringList entries = CSiteSearch::GetBookmarkNames(*m_pSiteStructure, element);
    entries.prepend(QString());
    // A sorted list: the empty entry comes first.
    std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    m_controls.aBookmarks = std::move(entries);
    m_controls.nBookmark = -1;
}

void CLinkDlgState::SelectFirstBookmark() {
    if (m_bBookmarks) {
        m_controls.nBookmark = m_controls.aBookmarks.isEmpty() ? -1 : 0;
    }
}

// Equal regardless of case, searched from the second entry on and wrapping
// round to the first.
int CLinkDlgState::FindBookmark(const QString& name) const {
    const QStringList& entries = m_controls.aBookmarks;
    const qsizetype count = entries.size();
    for (qsizetype k = 1; k <= count; ++k) {
        const qsizetype i = k % count;
        if (entries[i].compare(name, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

void CLinkDlgState::OnInitDialog() {
    Controls& c = m_controls;
    DataToControls();

    m_pCurrentPage = m_pSiteStructure ? CSiteSearch::FindCurrentPage(*m_pSiteStructure) : nullptr;
    FillBookmarks(nullptr);

    if (m_strTarget.isEmpty() || m_strTarget.compare(u"_self", Qt::CaseInsensitive) == 0) {
        m_nTargetKind = kSameWindow;
    } else if (m_strTarget.compare(u"_blank", Qt::CaseInsensitive) == 0) {
        m_nTargetKind = kNewWindow;
    } else {
        m_nTargetKind = kOtherWindow;
    }
    c.nTargetKind = m_nTargetKind;

    c.Show(IDC_BROWSE, false);
    c.Show(IDC_FILE, false);

    ClassifyUrl();

    if (m_strURL.isEmpty()) {
        DataFromControls();
        SwitchKind();
    }
    c.Enable(IDC_TARGET, m_nTargetKind == kOtherWindow);
    if (!m_bNewItem) {
        c.strCaption = QStringLiteral("Edit Menu Item");
    }

    c.nIcon = 0;
    if (!m_strIcon.isEmpty()) {
        const int count = IconEntryCount();
        for (int k = 1; k <= count; ++k) {
            if (IconEntry(k % count).startsWith(m_strIcon, Qt::CaseInsensitive)) {
                c.nIcon = k % count;
                break;
            }
        }
    }

    DataFromControls();
    c.bOkEnabled = !m_strText.isEmpty();
}

// The page a relative address links to, with m_strPageName set for it. By
// the name cut from an address with "./", as such links were always read;
// but the page whose "url" the address is (what the page picker stores, with
// or without "./") names the page exactly and wins over another one found by
// name.
CXmlElement* CLinkDlgState::FindLinkedPage() {
    CXmlElement* page = nullptr;
    if (m_strURL.contains(u"./")) {
        m_strPageName = PageNameOf(m_strURL);
        page = m_pSiteStructure ? CSiteSearch::FindPageByName(*m_pSiteStructure, m_strPageName)
                                : nullptr;
    }
    CXmlElement* linked =
        m_pSiteStructure ? CSiteSearch::FindPageByUrl(*m_pSiteStructure, PageAddressOf(m_strURL))
                         : nullptr;
    if (linked && linked != page) {
        page = linked;
        m_strPageName = linked->GetAttribute(QStringLiteral("name"));
    }
    return page;
}

// What a page link shows besides the bookmark: the page field and Select in
// the shared place, target and bookmark taking input.
void CLinkDlgState::ShowPageLink() {
    Controls& c = m_controls;
    c.nLinkTo = kPage;
    c.Enable(IDC_TARGET_KIND, true);
    c.Enable(IDC_TARGET, true);
    c.Enable(IDC_BOOKMARK, true);
    c.Show(IDC_SELECT, true);
    c.Show(IDC_PAGE, true);
    c.Show(IDC_URL, false);
}

void CLinkDlgState::ClassifyUrl() {
    Controls& c = m_controls;
    if (!m_strURL.contains(u':')) {
        c.strUrlLabel = QStringLiteral("&Page:");
        c.strPage = PagePrompt();
        CXmlElement* page = FindLinkedPage();
        if (page) {
            ShowPageLink();
            c.strPage = m_strPageName;
            FillBookmarks(page);
            m_pLinkedPage = page;
        }
        const qsizetype hash = m_strURL.indexOf(u'#');
        if (hash >= 0 && m_bBookmarks) {
            // A bookmark of the page the address names; an anchor alone is one
            // of the current page, whose bookmarks the list holds then. An
            // address naming no page has none.
            const bool listed = page || PageAddressOf(m_strURL).isEmpty();
            const int found = listed ? FindBookmark(m_strURL.mid(hash + 1)) : -1;
            if (found >= 0) {
                c.nBookmark = found;
                ShowPageLink();
            } else {
                c.nLinkTo = kExternal;
                ApplyKind(kExternal);
            }
        }
        return;
    }

    const QString scheme = Scheme(m_strURL);
    if (scheme == u"mailto") {
        c.nLinkTo = kEmail;
        ApplyKind(kEmail);
    } else if (scheme == u"file") {
        c.nLinkTo = kFile;
        ApplyKind(kFile);
        // The scheme is recognised in any letter case and with or without
        // its "//": a path left unread here would be lost on OK.
        m_strFileName = FilePathOf(m_strURL);
        if (!HasFileSlashes(m_strURL)) {
            m_strKeptFileUrl = m_strURL;
        }
        c.strFile = m_strFileName;
    } else if (scheme == u"smartlink") {
        c.nLinkTo = kSmartLink;
        ApplyKind(kSmartLink);
        // Compared exactly: any other value keeps no entry and passes
        // through unchanged.
        m_nSmartLinkType = int(SmartLinkUrls().indexOf(m_strURL));
        c.nSmartLink = m_nSmartLinkType;
    } else {
        c.nLinkTo = kExternal;
        ApplyKind(kExternal);
    }
}

void CLinkDlgState::OnLinkToChange() {
    const int chosen = m_nLinkKind;
    DataFromControls();
    if (m_nLinkKind == chosen) {
        // The kind already chosen, picked again: what the user typed stays,
        // and the focus where it is.
        ApplyKind(m_nLinkKind);
        return;
    }
    SwitchKind();
}

// The "Link To:" change proper, once the fields hold the controls' values.
void CLinkDlgState::SwitchKind() {
    switch (m_nLinkKind) {
        case kExternal:
            if (!m_strURL.contains(u"./")) {
                m_strURL = QStringLiteral("http://");
            }
            ApplyKind(kExternal);
            SelectFirstBookmark();
            break;
        case kPage:
            ApplyKind(kPage);
            m_strURL.clear();
            m_strPageName = PagePrompt();
            m_pLinkedPage = nullptr;
            SelectFirstBookmark();
            break;
        case kEmail:
            m_strURL = QStringLiteral("mailto:");
            ApplyKind(kEmail);
            SelectFirstBookmark();
            m_strTarget.clear();
            m_nTargetKind = kSameWindow;
            break;
        case kFile:
            m_strURL = QStringLiteral("file://");
            ApplyKind(kFile);
            SelectFirstBookmark();
            m_strTarget.clear();
            m_nTargetKind = kSameWindow;
            break;
        case kSmartLink:
            ApplyKind(kSmartLink);
            SelectFirstBookmark();
            // A smart link already stored stays as it is, known or not;
            // anything else becomes the type chosen last, or the first.
            if (!IsSmartLinkUrl(m_strURL)) {
                if (InRange(m_nSmartLinkType, SmartLinkUrls().size()) < 0) {
                    m_nSmartLinkType = 0;
                }
                m_strURL = SmartLinkUrls()[m_nSmartLinkType];
            }
            break;
        default:
            break;
    }
    // Into the control that now holds the shared place, never a hidden one.
    switch (m_nLinkKind) {
        case kPage:
            MoveFocus(IDC_SELECT);
            break;
        case kFile:
            MoveFocus(IDC_FILE);
            break;
        case kSmartLink:
            MoveFocus(IDC_SMART_LINK);
            break;
        case kEmail:
            // After "mailto:", not over it: the address typed next must not
            // replace the scheme.
            MoveFocus(IDC_URL, false);
            break;
        default:
            MoveFocus(IDC_URL);
            break;
    }
    DataToControls();
    m_controls.Enable(IDC_TARGET, m_nTargetKind == kOtherWindow);
}

void CLinkDlgState::OnTargetKindChange() {
    DataFromControls();
    switch (m_nTargetKind) {
        case kSameWindow:
            m_strTarget = QStringLiteral("_self");
            break;
        case kNewWindow:
            m_strTarget = QStringLiteral("_blank");
            break;
        case kOtherWindow:
            m_strTarget.clear();
            break;
        default:
            break;
    }
    m_controls.Enable(IDC_TARGET, m_nTargetKind == kOtherWindow);
    DataToControls();
}

void CLinkDlgState::OnSmartLinkChange() {
    DataFromControls();
    if (InRange(m_nSmartLinkType, SmartLinkUrls().size()) >= 0) {
        m_strURL = SmartLinkUrls()[m_nSmartLinkType];
    }
    DataToControls();
}

void CLinkDlgState::OnBookmarkChange() {
    if (!m_bBookmarks || InRange(m_controls.nBookmark, m_controls.aBookmarks.size()) < 0) {
        return;
    }
    DataFromControls();
    const QString bookmark = m_controls.aBookmarks[m_controls.nBookmark];
    const qsizetype hash = m_strURL.indexOf(u'#');
    if (bookmark.isEmpty()) {
        if (hash >= 0) {
            m_strURL.truncate(hash);
        }
    } else if (m_nLinkKind == kPage) {
        if (hash >= 0) {
            m_strURL.truncate(hash);
        }
        m_strURL += u'#' + bookmark;
    }
    DataToControls();
}

void CLinkDlgState::OnIconChange() {
    const int index = m_controls.nIcon;
    m_strIcon = index > 0 ? IconEntry(index) : QString();
}

void CLinkDlgState::OnTextChange() {
    DataFromControls();
    m_controls.bOkEnabled = !m_strText.isEmpty();
}

QString CLinkDlgState::OnSelectBegin() {
    DataFromControls();
    return m_strPageName;
}

void CLinkDlgState::OnSelectDone(bool bOk, CXmlElement* pElement) {
    if (!bOk) {
        return;
    }
    if (pElement) {
        m_strPageName = pElement->GetAttribute(QStringLiteral("name"));
        m_strURL = pElement->GetAttribute(QStringLiteral("url"));
        FillBookmarks(pElement);
        m_pLinkedPage = pElement;
    }
    m_nLinkKind = kPage;
    SelectFirstBookmark();
    DataToControls();
    // Return now confirms the link rather than reopening the picker; a page
    // with bookmarks offers them first, and without a text OK cannot be used.
    if (!m_controls.bOkEnabled) {
        MoveFocus(IDC_LINK_TEXT);
    } else if (m_controls.aBookmarks.size() > 1) {
        MoveFocus(IDC_BOOKMARK);
    } else {
        MoveFocus(IDOK);
    }
}

void CLinkDlgState::OnFileChosen(const QString& strPath) {
    DataFromControls();
    m_strFileName = strPath;
    DataToControls();
}

int CLinkDlgState::KindOnOpening(CXmlDocument* pSiteStructure, const QString& strUrl) {
    CLinkDlgState probe;
    probe.m_pSiteStructure = pSiteStructure;
    probe.m_strURL = strUrl;
    probe.OnInitDialog();
    return probe.m_nLinkKind;
}

bool CLinkDlgState::OffersToHistory() const {
    return m_controls.nLinkTo == kExternal &&
           KindOnOpening(m_pSiteStructure, m_controls.strUrl.trimmed()) == kExternal;
}

bool CLinkDlgState::OnOK() {
    if (!m_controls.bOkEnabled) {
        return false;
    }
    DataFromControls();
    if (m_nLinkKind == kFile) {
        const bool kept =
            !m_strKeptFileUrl.isEmpty() && m_strFileName == FilePathOf(m_strKeptFileUrl);
        m_strURL = kept ? m_strKeptFileUrl : QStringLiteral("file://") + m_strFileName;
    } else if (m_nLinkKind == kEmail) {
        m_strURL = WithMailto(m_strURL);
    }
    DataToControls();
    DataFromControls();
    return true;
}
