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
#ifdef LAFRANCE_HAVE_ASSETS
    lafrance::initAssets();
#endif
    // The fonts and the maps get ready while the toolkit connects to the display.
    const lafrance::gui::StartupWork startup(lafrance::mainWindow());
    QApplication app(argc, argv);
    lafrance::gui::installMessageBox();
    lafrance::_main(&lafrance::SHOWQUEUE);
    lafrance::platform::shutdownSound();
    return 0;
}
