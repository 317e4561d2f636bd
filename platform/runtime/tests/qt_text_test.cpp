/*
 * Checks the conversions between cp1252 bytes and QString in both directions, then the replacement
 * and cutting of characters that cp1252 lacks.
 */
#include <gtest/gtest.h>

#include "cp1252.h"
#include "qt_text.h"

namespace lafrance {
namespace {

TEST(ToolkitText, EveryByteRoundTrips) {
    std::string all;
    // Starts at 1, so NUL is not covered; bytes without a cp1252 character, such as 0x81, must
    // come back too.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(fromQString(toQString(all)), all);
}

TEST(ToolkitText, Cp1252LettersBecomeTheirUnicode) {
    EXPECT_EQ(toQString(cp1252::lit("Préfecture €").view()), QStringLiteral("Préfecture €"));
    // The literal is split because "\xADde" would be read as one long hex escape.
    EXPECT_EQ(toQString("Ile\xAD"
                        "de"),
              QStringLiteral("Ile\u00ADde"));
    EXPECT_EQ(fromQString(QStringLiteral("Œuvre")), cp1252::lit("Œuvre").view());
}

TEST(ToolkitText, WhatCp1252CannotHoldBecomesTheReplacement) {
    // An emoji is one character (two UTF-16 units) and becomes one byte.
    EXPECT_EQ(fromQString(QStringLiteral("a\U0001F600b\u4E2D")), "a?b?");
    EXPECT_EQ(representable(QStringLiteral("a\U0001F600b\u4E2D"), 50), QStringLiteral("a?b?"));
    EXPECT_EQ(representable(QString(60, QLatin1Char('x')), 50).size(), 50);
    // The limit counts characters: three emoji are six UTF-16 units, and 2 keeps two '?'.
    EXPECT_EQ(representable(QStringLiteral("\U0001F600\U0001F600\U0001F600"), 2), QStringLiteral("??"));
    // A lone surrogate too.
    EXPECT_EQ(fromQString(QString(QChar(0xD800))), "?");
}

}  // namespace
}  // namespace lafrance
