#pragma once
// The Style page in a two-page sheet as the editor shows it, filled from an
// object's settings, with a fixed list of font faces so that what the list
// shows does not depend on the machine's fonts.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QStringList>
#include <QTabWidget>
#include <functional>

#include "controls/FontComboBox.h"
#include "core/PagewrightExtension.h"
#include "editor/StyleFields.h"
#include "editor/StylePage.h"
#include "platform/ModalRunner.h"
#include "platform/PropertyPage.h"
#include "platform/PropertySheet.h"
#include "resources/Resource.h"

class CFixedFontsStylePage : public CStylePage {
public:
    QStringList m_faces = {"Agency FB", "Arial", "Arial Black", "Courier New", "Verdana"};
    bool m_bRealFonts = false;

protected:
    void FillFontList(CFontComboBox& list) override {
        list.Fill();
        if (!m_bRealFonts) {
            list.clear();
            list.addItems(CFontComboBox::ListedFaces(m_faces));
            list.setCurrentIndex(-1);
        }
    }
};

struct CStyleSheetFixture {
    CStyleSheetFixture() : sheet(QStringLiteral("Arbelon")) {
        CopyStyleFields(object, page);
        sheet.AddPage(&general);
        sheet.AddPage(&page);
    }

    // Brings the Style page to the front as the user does, by its tab.
    void ShowStylePage() { sheet.findChild<QTabWidget*>()->setCurrentIndex(1); }

    // Runs the sheet with `steps` answering it and what it opens in turn;
    // returns the code it ended with.
    int Run(const QList<CModalScript::Step>& steps) {
        CModalScript script;
        for (const CModalScript::Step& step : steps) {
            script.Then(step);
        }
        const int result = sheet.DoModal();
        EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
        EXPECT_EQ(script.Pending(), 0);
        return result;
    }

    CPagewrightExtension object;  // the defaults
    CPropertyPage general{IDD_GENERAL_PAGE};
    CFixedFontsStylePage page;
    CPropertySheet sheet;
};

// A step that answers a message box with OK and keeps its text.
inline CModalScript::Step AnswerMessageBox(QString* text) {
    return [text](QDialog& dlg) {
        auto* box = qobject_cast<QMessageBox*>(&dlg);
        EXPECT_NE(box, nullptr) << "expected a message box";
        if (box && text) {
            *text = box->text();
        }
        dlg.done(IDOK);
    };
}
