// A designer's whole session in the editor, through every dialog on the way,
// and what the published bar then says.

#include <QAbstractButton>
#include <QColorDialog>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/ColorPaletteLayout.h"
#include "controls/ColorPicker.h"
#include "core/PagewrightExtension.h"
#include "editor/ArbelonSheet.h"
#include "editor/ButtonPropertiesDlg.h"
#include "editor/SelectPageDlg.h"
#include "platform/ListBox.h"
#include "tests/controls/ColorPickerTestSupport.h"
#include "tests/editor/DialogTestUtil.h"
#include "tests/editor/SiteFixtures.h"

namespace {

void Click(QWidget& parent, int id) {
    auto* button = Item<QAbstractButton>(parent, id);
    ASSERT_TRUE(button && button->isEnabled()) << id;
    button->click();
}

void Type(QWidget& parent, int id, const QString& text) {
    auto* box = Item<QLineEdit>(parent, id);
    ASSERT_TRUE(box) << id;
    box->setText(text);
}

class PropertiesEndToEndTest : public CScratchProfileTest {
protected:
    void SetUp() override {
        CScratchProfileTest::SetUp();
        RegisterPropertiesSheet();
    }
};

TEST_F(PropertiesEndToEndTest, ANewButtonWithAPageLinkAColourAndAPaddingReachTheOutput) {
    CPagewrightExtension object;
    object.SetSiteStructure(ToWide(kSampleSite));
    CModalScript script;
    // The sheet: a new button on the General page, then the Style page.
    script.Then([](QDialog& sheet) {
        auto& pages = dynamic_cast<CPropertySheet&>(sheet);
        Click(*pages.GetPage(0), IDC_ADD_BUTTON);
        ASSERT_TRUE(pages.SetActivePage(1));
        CPropertyPage& style = *pages.GetPage(1);
        auto* header = Item<CColorPicker>(style, IDC_HEADER_COLOR);
        ASSERT_TRUE(header);
        header->click();
        CColorPalettePopup* popup = header->GetPopup();
        ASSERT_TRUE(popup);
        for (int i = 0; i < 300 && popup->GetHotEntry() != kPaletteMoreColors; ++i) {
            SendKey(popup, Qt::Key_Right);
        }
        SendKey(popup, Qt::Key_Return);
        FlushPopups();
        Type(style, IDC_PADDING_LEFT, QStringLiteral("23"));
        Click(sheet, IDOK);
    });
    // Button Properties: text, a group, a link in it.
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Button Properties"));
        Type(d, IDC_BUTTON_TEXT, QStringLiteral("SHOP"));
        Click(d, IDC_ADD_GROUP);
        Click(d, IDC_ADD_LINK);
        Click(d, IDOK);
    });
    script.Then([](QDialog& group) {
        Type(group, IDC_GROUP_NAME, QStringLiteral("Catalogue"));
        Click(group, IDOK);
    });
    // The link dialog: a page of the project, chosen in the page picker.
    script.Then([](QDialog& link) {
        Type(link, IDC_LINK_TEXT, QStringLiteral("Our shoes"));
        PickText(Item<QComboBox>(link, IDC_LINK_TO), QStringLiteral("Page in this project"));
        Click(link, IDC_SELECT);
        Click(link, IDOK);
    });
    script.Then([](QDialog& picker) {
        auto* tree = Item<QTreeWidget>(picker, IDC_PAGE_TREE);
        ASSERT_TRUE(tree);
        const QList<QTreeWidgetItem*> shoes =
            tree->findItems(QStringLiteral("Shoes"), Qt::MatchRecursive);
        ASSERT_EQ(shoes.size(), 1);
        tree->setCurrentItem(shoes[0]);
        Click(picker, IDOK);
    });
    // The colour, from the system colour dialog behind "More colours".
    script.Then([](QDialog& d) {
        auto* colors = qobject_cast<QColorDialog*>(&d);
        ASSERT_TRUE(colors);
        colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
        d.done(IDOK);
    });
    object.Properties(nullptr);
    ExpectScriptDone(script);

    ASSERT_EQ(object.m_aButtons.size(), 5);
    const CMenuItem& shop = object.m_aButtons[4];
    EXPECT_EQ(shop.m_strText, QStringLiteral("SHOP"));
    EXPECT_EQ(shop.m_strURL, QStringLiteral("0"));
    ASSERT_EQ(shop.m_aItems.size(), 1);
    EXPECT_EQ(shop.m_aItems[0].m_strText, QStringLiteral("Catalogue"));
    EXPECT_EQ(shop.m_aItems[0].m_strURL, QStringLiteral("PARENT"));
    ASSERT_EQ(shop.m_aItems[0].m_aItems.size(), 1);

    // A button whose first group holds exactly one link is a direct link to it.
    const QString html = object.GetHtml(nullptr);
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"products/shoes.html\">SHOP</a>")))
        << html.right(400).toStdString();
    QStringList urls;
    for (int i = 0; i < object.GetURLCount(); ++i) {
        urls << object.GetURL(i);
    }
    // 84 entries of the default menu, then the button, its group and its link.
    ASSERT_EQ(urls.size(), 87);
    EXPECT_EQ(urls.last(), QStringLiteral("products/shoes.html"));
    const QString css = object.GetCSS();
    EXPECT_TRUE(css.contains(QStringLiteral("color: #123456;"))) << css.toStdString();
    EXPECT_TRUE(css.contains(QStringLiteral("padding: 10px 15px 10px 23px;")));
}

}  // namespace
