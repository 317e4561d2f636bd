// La France: builds the catalogue, runs the main window, empties the catalogue.
#include <QApplication>

#include "catalogue.h"
#include "gui.h"
#include "showqueue.h"
#include "sound.h"
#ifdef LAFRANCE_HAVE_ASSETS
#include "assets.h"
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#ifdef LAFRANCE_HAVE_ASSETS
    lafrance::initAssets();
#endif
    lafrance::gui::installMessageBox();
    lafrance::_main(&lafrance::SHOWQUEUE);
    lafrance::platform::shutdownSound();
    return 0;
}
