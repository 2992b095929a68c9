#pragma once
// Small projects and files for the design window's tests.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QString>

#include "core/PagewrightExtension.h"
#include "host/ProjectFiles.h"
#include "platform/TemplateControls.h"

// A new object's block, its mobile title set to `title`.
inline QByteArray Block(const QString& title) {
    CPagewrightExtension object;
    object.m_strMobileTitle = title;
    return StoreBlock(object);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// A modal-script step for a message box: presses the button that says
// `verb` ("Save", "Discard", "Cancel"), as a user reads it; the box's text
// into `text` when given.
inline auto Press(const QString& verb, QString* text = nullptr) {
    return [verb, text](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr) << d.windowTitle().toStdString();
        if (text != nullptr) {
            *text = box->text();
        }
        for (QAbstractButton* button : box->buttons()) {
            if (StripMnemonic(button->text()) == verb) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << verb.toStdString() << " in " << box->text().toStdString();
    };
}
