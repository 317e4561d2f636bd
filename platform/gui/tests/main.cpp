/*
 * Runs the linked GoogleTest cases under one QApplication on Qt's offscreen platform, so they need
 * no display.
 */
#include <QApplication>
#include <gtest/gtest.h>
#ifdef LAFRANCE_HAVE_ASSETS
#include "assets.h"
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifdef LAFRANCE_HAVE_ASSETS
    lafrance::initAssets();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
