// The runtime's test of a text's first character.
#pragma once

#include <string_view>

#include "ascii.h"

namespace lafrance {

// 1 when the first character is one of A to Z or a to z; accented letters do
// not count, nor does an empty text.
inline bool IsLetter(std::string_view text) { return !text.empty() && ascii::isLetter(text.front()); }

}  // namespace lafrance
