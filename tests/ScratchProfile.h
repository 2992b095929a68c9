#pragma once
// Settings under names of the test's own in a scratch folder, never the
// user's: the recent list, the folders remembered, the recovery copies.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

class CScratchProfile : public testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        m_oldOrganization = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("ArbelonTests"));
        QCoreApplication::setApplicationName(QStringLiteral("Dialogs"));
    }
    void TearDown() override {
        QCoreApplication::setOrganizationName(m_oldOrganization);
        QCoreApplication::setApplicationName(m_oldApplication);
    }

    QTemporaryDir m_dir;

private:
    QString m_oldOrganization;
    QString m_oldApplication;
};
