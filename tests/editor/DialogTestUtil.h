#pragma once
// What the editor's dialog tests share: a profile of their own in a scratch
// folder, and the user's acts on controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/ModalRunner.h"
#include "platform/WindowMessages.h"
#include "tests/ScratchProfile.h"

// Settings (history, folder expanded last) in a scratch profile, with the
// modal script's steps.
class CScratchProfileTest : public CScratchProfile {
protected:
    static QVariant Profile(const QString& group, const QString& key) {
        QSettings settings(QStringLiteral("ArbelonTests"), QStringLiteral("Dialogs"));
        settings.beginGroup(group);
        return settings.value(key);
    }
    static void SetProfile(const QString& group, const QString& key, const QString& value) {
        QSettings settings(QStringLiteral("ArbelonTests"), QStringLiteral("Dialogs"));
        settings.beginGroup(group);
        settings.setValue(key, value);
    }

    static void ExpectScriptDone(const CModalScript& script) {
        EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
        EXPECT_EQ(script.Pending(), 0);
    }
    // Runs `act` with the steps answering the dialogs it opens, in opening
    // order; every step is used and none left open.
    template <typename Act>
    static void Script(const QList<CModalScript::Step>& steps, Act act) {
        CModalScript script;
        for (const CModalScript::Step& step : steps) {
            script.Then(step);
        }
        act();
        ExpectScriptDone(script);
    }
};

template <typename T = QWidget>
T* Item(QWidget& dialog, int id) {
    return dynamic_cast<T*>(FindDlgItem(&dialog, id));
}

// The user picks entry `index` of a list, as a click in its drop-down does.
inline void Pick(QComboBox* combo, int index) {
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->isVisible() && combo->isEnabled());
    ASSERT_LT(index, combo->count());
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

inline void PickText(QComboBox* combo, const QString& text) {
    ASSERT_TRUE(combo);
    const int index = combo->findText(text, Qt::MatchExactly);
    ASSERT_GE(index, 0) << text.toStdString();
    Pick(combo, index);
}

// Shortcuts (mnemonics) go to the active window only; a dialog shown
// offscreen is not made active on its own.
inline void Activate(QWidget& dialog) {
    dialog.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
}

inline QStringList Entries(const QComboBox* combo) {
    QStringList entries;
    for (int i = 0; combo && i < combo->count(); ++i) {
        entries << combo->itemText(i);
    }
    return entries;
}
