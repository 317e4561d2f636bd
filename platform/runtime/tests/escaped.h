// A text as a test shows it: printable ASCII as it is, every other byte as
// \xHH, so that a cp1252 byte reads the same in any terminal.
#pragma once

#include <string>
#include <string_view>

namespace lafrance::testing {

inline std::string escaped(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "'";
    for (char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out + "'";
}

}  // namespace lafrance::testing
