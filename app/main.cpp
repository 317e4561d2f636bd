// La France: builds the catalogue, runs the main window, empties the catalogue.
#include <QApplication>

#include "catalogue.h"
#include "gui.h"
#include "layout.h"
#include "showqueue.h"
#include "sound.h"
#include "startup.h"
#ifdef LAFRANCE_HAVE_ASSETS
#include "assets.h"
#endif

int main(int argc, char** argv) {
    // Before anything runs on another thread: this one is the toolkit's main thread.
    lafrance::gui::claimMainThread();
#ifdef LAFRANCE_HAVE_ASSETS
    lafrance::initAssets();
#endif
    // What the window's first showing needs starts ahead, on threads of its own.
    using lafrance::gui::StartupWork;
    lafrance::gui::PictureCache pictures;
    const StartupWork beforeApplication(lafrance::mainWindow(), StartupWork::Stage::BeforeApplication, pictures);
    QApplication app(argc, argv);
    const StartupWork withApplication(lafrance::mainWindow(), StartupWork::Stage::WithApplication, pictures);
    lafrance::setStartupPictures(&pictures);
    lafrance::gui::installMessageBox();
    lafrance::_main(&lafrance::SHOWQUEUE);
    lafrance::platform::shutdownSound();
    return 0;
}
