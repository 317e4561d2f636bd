// JPEG pictures, decoded with libjpeg's own interface from bytes in memory.
#pragma once

#include <QImage>
#include <cstddef>

namespace lafrance::gui {

// A null image when the bytes are not a JPEG libjpeg can read; a damaged or
// truncated one gives what could be decoded.
QImage decodeJpeg(const unsigned char* data, std::size_t size);

}  // namespace lafrance::gui
