// The main of the test programs that need the toolkit: an application on the
// offscreen platform, the built-in pictures when the program has them, and the
// message box the program installs at start-up.
#include <QApplication>
#include <gtest/gtest.h>

#include "gui.h"
#ifdef LAFRANCE_HAVE_ASSETS
#include "assets.h"
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifdef LAFRANCE_HAVE_ASSETS
    lafrance::initAssets();
#endif
    lafrance::gui::installMessageBox();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
