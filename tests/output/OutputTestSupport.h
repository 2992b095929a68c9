#pragma once
// Shared pieces of the output tests: a deterministic measurer and menu builders.

#include <gtest/gtest.h>

#include <QFile>

#include "core/PagewrightExtension.h"
#include "platform/TextMeasurer.h"

// Makes GetHtml measure with the deterministic stand-in (a code unit is half
// the pixel height wide), whatever another test registered.
class FixedMeasurerTest : public testing::Test {
protected:
    void SetUp() override {
        SetScreenTextMeasurerFactory([]() -> std::unique_ptr<CTextMeasurer> {
            return std::make_unique<CFixedTextMeasurer>();
        });
    }
    void TearDown() override { SetScreenTextMeasurerFactory(nullptr); }
};

inline CMenuItem MakeLink(const QString& text, const QString& url = QStringLiteral("page.html"),
                          const QString& target = {}) {
    CMenuItem link;
    link.m_strText = text;
    link.m_strURL = url;
    link.m_strTarget = target;
    return link;
}

inline CMenuItem MakeGroup(const QString& header, int links) {
    CMenuItem group;
    group.m_strText = header;
    group.m_strURL = QString::fromLatin1(CMenuItem::kGroupMarker);
    for (int l = 0; l < links; ++l) {
        group.m_aItems.append(MakeLink(QStringLiteral("L%1").arg(l)));
    }
    return group;
}

inline CMenuItem MakeButton(const QString& caption, const QString& layout, QList<int> groupSizes) {
    CMenuItem button;
    button.m_strText = caption;
    button.m_strURL = layout;
    for (qsizetype g = 0; g < groupSizes.size(); ++g) {
        button.m_aItems.append(MakeGroup(QStringLiteral("G%1").arg(g), groupSizes[g]));
    }
    return button;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
