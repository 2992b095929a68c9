#include <gtest/gtest.h>

#include <QApplication>

#include "platform/QtTextMeasurer.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need the full application; painting tests run under it as well.
    QApplication app(argc, argv);
    RegisterQtTextMeasurer();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
