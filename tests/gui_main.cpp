#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/QtTextMeasurer.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterQtTextMeasurer();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
