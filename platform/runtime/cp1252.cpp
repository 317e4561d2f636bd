/*
 * Converts whole cp1252 texts to UTF-8 and back, one character at a time, through the header's
 * code point functions.
 */
#include "cp1252.h"

namespace lafrance::cp1252 {

std::string toUtf8(std::string_view cp) {
    std::string out;
    out.reserve(cp.size() * 2);
    for (char ch : cp) {
        const char32_t c = toUnicode(static_cast<unsigned char>(ch));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes are enough for the highest cp1252 code points: byte 0x80 is U+20AC and
            // becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string fromUtf8(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // Moves i on by at least one byte, so malformed input still ends the loop; its U+FFFD
        // becomes the replacement.
        const int b = fromUnicode(decodeUtf8(utf8, i));
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

}  // namespace lafrance::cp1252
