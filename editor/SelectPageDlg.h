#pragma once
// The page picker: the project's folders and pages in a resizable tree; OK
// (or a double-click) returns the chosen page. It opens at the page it is
// given, or else at the folder the user expanded last, which every picker
// shares through the host's profile.

#include <QIcon>
#include <QList>
#include <vector>

#include "controls/ResizableDialog.h"
#include "editor/PageTree.h"
#include "interface/Types.h"
#include "resources/Resource.h"

class CTreeCtrl;
class CXmlDocument;
class CXmlElement;
class QTreeWidgetItem;

class CSelectPageDlg : public CResizableDialog {
public:
    explicit CSelectPageDlg(QWidget* parent = nullptr);
    ~CSelectPageDlg() override;

    // Inputs; m_pSelected is the output after OK. m_pPage, when set, is the
    // element of the page named m_strPageName, pre-selected where other
    // pages share its name.
    CXmlDocument* m_pSiteStructure = nullptr;
    CString m_strPageName;
    CXmlElement* m_pPage = nullptr;
    CXmlElement* m_pSelected = nullptr;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The profile value that remembers the folder expanded last.
    static QString ReadLastExpanded();
    static void WriteLastExpanded(const QString& label);

protected:
    const CDialogResizer::TableEntry* GetLayoutTable() const override;

private:
    void FillTree();
    void OpenAt(const CPageTree::Opening& opening);
    void OnSelChanged(const CNotification& n);
    void OnItemExpanded(const CNotification& n);
    int NodeOf(const QTreeWidgetItem* item) const;
    int SelectedNode() const;

    QIcon m_icon;
    QList<QIcon> m_images;  // by CPageTree::Image
    CPageTree m_pageTree;
    CTreeCtrl* m_pTree = nullptr;
    std::vector<QTreeWidgetItem*> m_items;  // by node
    // Expansions the dialog makes itself are not the user's.
    int m_nOwnExpansions = 0;
};
