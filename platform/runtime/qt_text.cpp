/*
 * Converts text one character at a time through cp1252.h, so one byte stands for one character in
 * both directions; representable() chains the two.
 */
#include "qt_text.h"

#include <QList>

#include "cp1252.h"

namespace lafrance {

QString toQString(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char c : cp1252) out += QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string fromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4() joins surrogate pairs first, so an emoji gives one '?' and not two.
    for (const uint c : text.toUcs4()) {
        const int b = cp1252::fromUnicode(static_cast<char32_t>(c));
        out += b < 0 ? kReplacement : static_cast<char>(b);
    }
    return out;
}

QString representable(const QString& text, int limit) {
    std::string bytes = fromQString(text);
    // A negative limit means no cut.
    if (limit >= 0 && bytes.size() > static_cast<std::size_t>(limit)) bytes.resize(static_cast<std::size_t>(limit));
    return toQString(bytes);
}

}  // namespace lafrance
