/*
 * Finds built-in pictures by file name, decodes them and hands them out as image, icon or cursor.
 * The name's suffix picks the decoder: libjpeg for JPEG, Qt's image reader for ICO, CUR and GIF;
 * another suffix yields no image. The load functions share takeOrRead, which asks the cache first
 * and otherwise decodes on the spot. Icons and cursors are built from pixmaps, so those two
 * loaders need the GUI application object, while the read functions stay with plain images.
 */
#include "pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
#include <QResource>

#include "ascii.h"
#include "jpeg.h"
#include "startup.h"

namespace lafrance::gui {

namespace {

// Through QResource, not QFile: a QFile is a QObject, and the first thread
// that makes one before the application object exists becomes the toolkit's
// main thread. Uncompressed bytes are not copied.
QByteArray readBuiltIn(std::string_view fileName) {
    // The fixed C locale keeps the lookup independent of the program's default locale.
    const QResource resource(builtInPath(fileName), QLocale::c());
    if (!resource.isValid()) return {};
    return resource.uncompressedData();
}

using ascii::endsWithNoCase;

// Reads every image of the bytes in the given format.
template <class F>
void eachImage(QByteArray& bytes, const char* format, F&& f) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // A reader that cannot tell its image count reports 0 or less; one read is still tried.
    const int count = reader.imageCount() > 0 ? reader.imageCount() : 1;
    for (int i = 0; i < count; ++i) {
        // The first image is read without a jump, which a format may not support. A failure later
        // on keeps the images already passed to f.
        if (i > 0 && !reader.jumpToImage(i)) break;
        QImage img = reader.read();
        if (img.isNull()) break;
        f(std::move(img));
    }
}

}  // namespace

// Every dot is replaced, not just the last: "a.b.ico" becomes ":/assets/A_B_ICO". Names differing
// only in case, or in '.' against '_', therefore reach the same resource.
QString builtInPath(std::string_view fileName) {
    QString name = QStringLiteral(":/assets/");
    for (char c : fileName) {
        name += QLatin1Char(c == '.' ? '_' : ascii::toUpper(c));
    }
    return name;
}

bool isJpegName(std::string_view fileName) {
    return endsWithNoCase(fileName, ".JPG") || endsWithNoCase(fileName, ".JPEG");
}

std::vector<QImage> readJpegImages(std::string_view fileName) {
    std::vector<QImage> images;
    if (!isJpegName(fileName)) return images;
    const QByteArray bytes = readBuiltIn(fileName);
    // A missing resource arrives as zero bytes, which decodeJpeg answers with a null image, so the
    // result is empty.
    QImage img =
        decodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    if (!img.isNull()) images.push_back(std::move(img));
    return images;
}

std::vector<QImage> readImages(std::string_view fileName) {
    if (isJpegName(fileName)) return readJpegImages(fileName);
    std::vector<QImage> images;
    QByteArray bytes = readBuiltIn(fileName);
    if (bytes.isEmpty()) return images;
    if (endsWithNoCase(fileName, ".ICO") || endsWithNoCase(fileName, ".CUR")) {
        const char* format = endsWithNoCase(fileName, ".CUR") ? "cur" : "ico";
        eachImage(bytes, format, [&](QImage img) { images.push_back(std::move(img)); });
    } else if (endsWithNoCase(fileName, ".GIF")) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        QImage img = reader.read();
        if (!img.isNull()) images.push_back(std::move(img));
    }
    return images;
}

namespace {
// Whatever the cache hands over is final, even an empty vector; only nullopt leads to a read.
std::vector<QImage> takeOrRead(std::string_view fileName, PictureCache* pictures) {
    if (pictures)
        if (std::optional<std::vector<QImage>> prepared = pictures->take(fileName)) return std::move(*prepared);
    return readImages(fileName);
}
}  // namespace

QImage loadPicture(std::string_view fileName, PictureCache* pictures) {
    QImage best;
    // Compared by area, and the first of equals stays: 16x16, 48x48 and 32x32 give the 48x48
    // image.
    for (QImage& img : takeOrRead(fileName, pictures))
        if (best.isNull() || img.width() * img.height() > best.width() * best.height()) best = std::move(img);
    return best;
}

QIcon loadIcon(std::string_view fileName, PictureCache* pictures) {
    QIcon icon;
    for (const QImage& img : takeOrRead(fileName, pictures)) icon.addPixmap(QPixmap::fromImage(img));
    return icon;
}

// The raw bytes are read even when the cache holds the picture, because the decoded images do not
// bring the hot spot along.
std::optional<QCursor> loadCursor(std::string_view fileName, PictureCache* pictures) {
    const QByteArray bytes = readBuiltIn(fileName);
    // The first directory entry of a cursor file holds the hot spot at bytes 10 and 12.
    if (bytes.size() < 22) return std::nullopt;
    const QImage img = loadPicture(fileName, pictures);
    if (img.isNull()) return std::nullopt;
    // Low byte first: 0x05, 0x01 is 5 + 256 = 261. The unsigned casts keep bytes from 0x80 up from
    // turning negative.
    const auto u16 = [&](int at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at])) |
               static_cast<int>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const int hotX = u16(10), hotY = u16(12);
    // A coordinate outside the image falls back to 0, each axis on its own.
    return QCursor(QPixmap::fromImage(img), hotX < img.width() ? hotX : 0, hotY < img.height() ? hotY : 0);
}

// Tried from the largest down, and both sides must fit: 40 by 28 gives 24.
int iconSizeFor(int width, int height) {
    for (int s : {48, 32, 24, 20, 16})
        if (s <= width && s <= height) return s;
    return 16;
}

}  // namespace lafrance::gui
