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

namespace lafrance::gui {

QString builtInPath(std::string_view fileName);

// True for a name ending in .JPG or .JPEG, in any case: the pictures libjpeg reads.
bool isJpegName(std::string_view fileName);

// A built-in JPEG decoded; the toolkit is not needed, so any thread may call it.
QImage decodeBuiltInJpeg(std::string_view fileName);

// JPEG through libjpeg; GIF (first frame) and icons through the toolkit.
// An icon gives its largest image. A picture decoded ahead by the start-up
// work (startup.h) is taken from there.
QImage loadPicture(std::string_view fileName);

// Every image of an icon file.
QIcon loadIcon(std::string_view fileName);

// A cursor file with its hot spot; nullopt when it is not there.
std::optional<QCursor> loadCursor(std::string_view fileName);

// The largest of the usual icon sizes (48, 32, 24, 20, 16) that fits in the
// given space; 16 when none does.
int iconSizeFor(int width, int height);

}  // namespace lafrance::gui
