// The boundary between the program's cp1252 texts and Qt's strings, for the
// toolkit and for the platform services that hand texts to Qt Core.
// No other place converts.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lafrance {

QString toQString(std::string_view cp1252);

// What a character that cp1252 cannot hold (an emoji, a CJK ideograph...) becomes.
inline constexpr char kReplacement = '?';

// Each character (a surrogate pair counts as one) becomes one byte.
std::string fromQString(const QString& text);

// The text with every character cp1252 cannot hold replaced, cut to at most
// `limit` characters: what a cp1252 field of that length can show.
QString representable(const QString& text, int limit);

}  // namespace lafrance
