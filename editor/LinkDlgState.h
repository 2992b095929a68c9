#pragma once
// Everything the link dialog decides, without its widgets: the working fields,
// what each control shows, and every handler. The dialog binds the controls
// by id and forwards events:
//
// - before calling a handler it copies what the user may have changed (texts
//   of 142, 5040, 127 and 5018, selections of 148, 689, 692, 265 and 5065)
//   into Ctl();
// - after it, it shows Ctl() again: texts, selections, bookmark entries,
//   label 5051, caption, which controls are shown and enabled, OK, and the
//   focus when FocusId() names one.
//
// Fields and controls are kept apart because the dialog's handlers exchange
// them at chosen moments: a value set on a control is not in its field until
// the next exchange from the controls, and the other way round.

#include <QString>
#include <QStringList>
#include <array>

class CXmlDocument;
class CXmlElement;

class CLinkDlgState {
public:
    // "Link To:" entries; kSmartLink is ours, the list 692 shows its types.
    enum LinkKind { kExternal = 0, kPage = 1, kEmail = 2, kFile = 3, kSmartLink = 4 };
    enum TargetKind { kSameWindow = 0, kNewWindow = 1, kOtherWindow = 2 };

    // Control ids of the link dialog's template.
    static constexpr int kIdcText = 142;
    static constexpr int kIdcLinkTo = 148;
    static constexpr int kIdcUrlLabel = 5051;
    static constexpr int kIdcUrl = 5040;
    static constexpr int kIdcPage = 434;
    static constexpr int kIdcSelect = 192;
    static constexpr int kIdcBrowse = 128;
    static constexpr int kIdcFile = 127;
    static constexpr int kIdcSmartLink = 692;
    static constexpr int kIdcTargetKind = 689;
    static constexpr int kIdcTarget = 5018;
    static constexpr int kIdcBookmark = 265;
    static constexpr int kIdcIcon = 5065;
    static constexpr int kIdcOk = 1;

    static const QStringList& LinkToEntries();      // 148
    static const QStringList& TargetKindEntries();  // 689
    static const QStringList& TargetEntries();      // 5018
    static const QStringList& SmartLinkEntries();   // 692
    // The address each entry of 692 stands for, in the same order.
    static const QStringList& SmartLinkUrls();
    // Entry `index` of the icon list 5065: "(None)", then the icon table's
    // names in table order; empty outside.
    static QString IconEntry(int index);
    static int IconEntryCount();

    // The controls whose visibility or enabled state the dialog changes.
    static constexpr std::array<int, 9> kSwitchedIds = {kIdcUrl,        kIdcPage,   kIdcSelect,
                                                        kIdcFile,       kIdcBrowse, kIdcSmartLink,
                                                        kIdcTargetKind, kIdcTarget, kIdcBookmark};

    // What the controls show. Selections are list indexes, -1 for none.
    struct Controls {
        QString strText;                                // edit 142
        QString strUrl;                                 // text of the URL list 5040
        QString strPage;                                // read-only edit 434
        int nLinkTo = -1;                               // 148
        QString strTarget;                              // text of the value list 5018
        QString strFile;                                // edit 127
        int nTargetKind = -1;                           // 689
        int nSmartLink = -1;                            // 692
        QStringList aBookmarks;                         // entries of 265, kept sorted
        int nBookmark = -1;                             // 265
        int nIcon = -1;                                 // 5065
        QString strUrlLabel = QStringLiteral("&URL:");  // label 5051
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
        // In the order of kSwitchedIds; the template hides 434, 192, 128
        // and 692.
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
    void OnLinkToChange();      // selection change of 148
    void OnTargetKindChange();  // selection change of 689
    void OnSmartLinkChange();   // selection change of 692
    void OnBookmarkChange();    // selection change of 265
    void OnIconChange();        // selection change of 5065
    void OnTextChange();        // change of 142
    // Select (192): returns the page name to pre-select in the page picker,
    // then OnSelectDone with how it ended and the element it returned.
    QString OnSelectBegin();
    // The element of the page that name stands for, when known: the page the
    // stored address named, or the one picked last; null otherwise.
    CXmlElement* LinkedPage() const { return m_pLinkedPage; }
    void OnSelectDone(bool bOk, CXmlElement* pElement);
    // Browse (128), once the file dialog ended with OK.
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
