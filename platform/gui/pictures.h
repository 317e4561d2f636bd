// The pictures built into the program, found by the file name a description
// gives them: "Carte-de-france2.JPG" is the resource ":/assets/CARTE-DE-FRANCE2_JPG".
// A picture that is not there gives a null result: the control shows nothing.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace lafrance::gui {

class PictureCache;

QString builtInPath(std::string_view fileName);

// True for a name ending in .JPG or .JPEG, in any case: the pictures libjpeg
// reads, with no need of the toolkit's image plugins.
bool isJpegName(std::string_view fileName);

// The image of a built-in JPEG picture, decoded by libjpeg into plain memory;
// none for any other name, or a picture that is not there or cannot be read.
// Makes no QObject and none of the toolkit's per-thread data, so it may run on
// another thread before the application object exists.
std::vector<QImage> readJpegImages(std::string_view fileName);

// Every image of a built-in picture: a JPEG through libjpeg, each image of an
// icon or a cursor file, a GIF's first frame; none for a picture that is not
// there or not of these kinds. Needs no window: any thread may call it.
std::vector<QImage> readImages(std::string_view fileName);

// The pictures' uses. Each takes the images the start-up work (startup.h) read
// ahead into `pictures`, if it did, instead of reading them again; nullptr:
// read on the spot.
// The picture to show: the largest image of an icon.
QImage loadPicture(std::string_view fileName, PictureCache* pictures = nullptr);

// Every image of an icon file.
QIcon loadIcon(std::string_view fileName, PictureCache* pictures = nullptr);

// A cursor file with its hot spot; nullopt when it is not there.
std::optional<QCursor> loadCursor(std::string_view fileName, PictureCache* pictures = nullptr);

// The largest of the usual icon sizes (48, 32, 24, 20, 16) that fits in the
// given space; 16 when none does.
int iconSizeFor(int width, int height);

}  // namespace lafrance::gui
