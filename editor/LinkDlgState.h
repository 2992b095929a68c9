#pragma once
// Everything the link dialog decides, without its widgets: the working fields,
// what each control shows, and every handler. The dialog binds the controls
// by id and forwards events:
//
// - before calling a handler it copies what the user may have changed (texts
//   of IDC_LINK_TEXT, IDC_URL, IDC_FILE and IDC_TARGET, selections of
//   IDC_LINK_TO, IDC_TARGET_KIND, IDC_SMART_LINK, IDC_BOOKMARK and
//   IDC_ICON_LIST)
//   into Ctl();
// - after it, it shows Ctl() again: texts, selections, bookmark entries,
//   label IDC_URL_LABEL, caption, which controls are shown and enabled, OK, and the
//   focus when FocusId() names one.
//
// Fields and controls are kept apart because the dialog's handlers exchange
// them at chosen moments: a value set on a control is not in its field until
// the next exchange from the controls, and the other way round.

#include <QString>
#include <QStringList>
#include <array>

#include "platform/WinTypes.h"
#include "resources/Resource.h"

class CXmlDocument;
class CXmlElement;

class CLinkDlgState {
public:
    // "Link To:" entries; kSmartLink is ours, the list IDC_SMART_LINK shows
    // its types.
    enum LinkKind { kExternal = 0, kPage = 1, kEmail = 2, kFile = 3, kSmartLink = 4 };
    enum TargetKind { kSameWindow = 0, kNewWindow = 1, kOtherWindow = 2 };

    static const QStringList& LinkToEntries();      // IDC_LINK_TO
    static const QStringList& TargetKindEntries();  // IDC_TARGET_KIND
    static const QStringList& TargetEntries();      // IDC_TARGET
    static const QStringList& SmartLinkEntries();   // IDC_SMART_LINK
    // The address each entry of IDC_SMART_LINK stands for, in the same order.
    static const QStringList& SmartLinkUrls();
    // Entry `index` of the icon list IDC_ICON_LIST: "(None)", then the icon
    // table's names in table order; empty outside.
    static QString IconEntry(int index);
    static int IconEntryCount();

    // The controls whose visibility or enabled state the dialog changes.
    static constexpr std::array<int, 9> kSwitchedIds = {IDC_URL,         IDC_PAGE,   IDC_SELECT,
                                                        IDC_FILE,        IDC_BROWSE, IDC_SMART_LINK,
                                                        IDC_TARGET_KIND, IDC_TARGET, IDC_BOOKMARK};

    // What the controls show. Selections are list indexes, -1 for none.
    struct Controls {
        QString strText;                                // IDC_LINK_TEXT
        QString strUrl;                                 // text of the URL list IDC_URL
        QString strPage;                                // read-only IDC_PAGE
        int nLinkTo = -1;                               // IDC_LINK_TO
        QString strTarget;                              // text of the value list IDC_TARGET
        QString strFile;                                // IDC_FILE
        int nTargetKind = -1;                           // IDC_TARGET_KIND
        int nSmartLink = -1;                            // IDC_SMART_LINK
        QStringList aBookmarks;                         // entries of IDC_BOOKMARK, kept sorted
        int nBookmark = -1;                             // IDC_BOOKMARK
        int nIcon = -1;                                 // IDC_ICON_LIST
        QString strUrlLabel = QStringLiteral("&URL:");  // label IDC_URL_LABEL
        QString strCaption = QStringLiteral("Link");
        bool bOkEnabled = true;

        bool IsVisible(int id) const;
        bool IsEnabled(int id) const;
        void Show(int id, bool show);
        void Enable(int id, bool enable);

    private:
        struct Flags {
            bool bVisible = true;
            bool bEnabled = true;
        };
        Flags* Find(int id);
        const Flags* Find(int id) const;
        // In the order of kSwitchedIds; the template hides IDC_PAGE,
        // IDC_SELECT, IDC_BROWSE and IDC_SMART_LINK.
        std::array<Flags, kSwitchedIds.size()> m_flags{{{true, true},
                                                        {false, true},
                                                        {false, true},
                                                        {true, true},
                                                        {false, true},
                                                        {false, true},
                                                        {true, true},
                                                        {true, true},
                                                        {true, true}}};
    };

    // Inputs: m_bNewItem, m_pSiteStructure, m_strText, m_strURL, m_strTarget,
    // m_strIcon. Outputs after OK: m_strText, m_strURL, m_strTarget,
    // m_strIcon.
    int m_bNewItem = 1;
    CXmlDocument* m_pSiteStructure = nullptr;
    CXmlElement* m_pCurrentPage = nullptr;
    int m_bBookmarks = 1;
    QString m_strIcon;
    QString m_strText;
    QString m_strURL;
    QString m_strPageName;
    int m_nLinkKind = 0;
    QString m_strTarget;
    QString m_strFileName;
    int m_nTargetKind = -1;
    int m_nSmartLinkType = 0;

    Controls& Ctl() { return m_controls; }
    const Controls& Ctl() const { return m_controls; }

    // Where a handler moved the focus: the control (0 for none) and whether
    // its text is selected, or the caret put at its end.
    struct Focus {
        int nId = 0;
        bool bSelectText = true;
    };
    // Cleared by reading it.
    Focus TakeFocus();
    int TakeFocusId() { return TakeFocus().nId; }

    // Everything after the controls exist: classifies m_strURL, chooses the
    // target kind, fills the bookmarks, selects the icon. The dialog loads
    // the URL history on its own.
    void OnInitDialog();
    void OnLinkToChange();      // selection change of IDC_LINK_TO
    void OnTargetKindChange();  // selection change of IDC_TARGET_KIND
    void OnSmartLinkChange();   // selection change of IDC_SMART_LINK
    void OnBookmarkChange();    // selection change of IDC_BOOKMARK
    void OnIconChange();        // selection change of IDC_ICON_LIST
    void OnTextChange();        // change of IDC_LINK_TEXT
    // Select (IDC_SELECT): returns the page name to pre-select in the page picker,
    // then OnSelectDone with how it ended and the element it returned.
    QString OnSelectBegin();
    // The element of the page that name stands for, when known: the page the
    // stored address named, or the one picked last; null otherwise.
    CXmlElement* LinkedPage() const { return m_pLinkedPage; }
    void OnSelectDone(bool bOk, CXmlElement* pElement);
    // Browse (IDC_BROWSE), once the file dialog ended with OK.
    void OnFileChosen(const QString& strPath);
    // Whether OK offers the URL list's text to the history: only an external
    // web address belongs there, not what another kind holds in the list
    // ("mailto:..."), nor an address that would reopen as another kind.
    bool OffersToHistory() const;
    // The kind a link with this address opens as, in this site.
    static int KindOnOpening(CXmlDocument* pSiteStructure, const QString& strUrl);
    // OK: true when the dialog ends with IDOK; false, with nothing changed,
    // while OK is disabled. When OffersToHistory(), the dialog offers the URL
    // list's text to the history (AddToHistory) first.
    bool OnOK();

private:
    void DataFromControls();
    void DataToControls();
    void ApplyKind(int kind);
    void FillBookmarks(CXmlElement* element);
    void SelectFirstBookmark();
    int FindBookmark(const QString& name) const;
    void ClassifyUrl();
    CXmlElement* FindLinkedPage();
    void ShowPageLink();
    void SwitchKind();
    void MoveFocus(int id, bool selectText = true);

    Controls m_controls;
    Focus m_focus;
    CXmlElement* m_pLinkedPage = nullptr;
    // A file link stored as "file:" and its path without "//", kept as it was
    // while its path is not edited; empty otherwise.
    QString m_strKeptFileUrl;
};
