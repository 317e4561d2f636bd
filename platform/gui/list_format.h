// The column format of a list: each column is its width, a justification letter
// (L, R, C, D) and an offset in parentheses, then modifiers in any order:
//   |        a vertical line at the column's right edge
//   F        the column stays in place when the list scrolls sideways
//   M        the user can resize the column by dragging its right edge
//   ~text~J  the header, with an optional justification letter of its own
//   @pic@    the display picture of the column's values
//   ?        the list's locator column
//   #n#      the field number shown in the column
// Widths and offsets are horizontal window units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lafrance::gui {

enum class Justify { Left, Right, Center, Decimal };

struct ListColumn {
    int width = 0;
    Justify justify = Justify::Left;
    int offset = 0;
    bool rightLine = false;
    bool fixed = false;
    bool resizable = false;
    std::string header;  // cp1252
    Justify headerJustify = Justify::Left;
    std::string picture;  // with its leading '@', as "@s3"
    bool locator = false;
    int field = 0;
};

struct ListFormat {
    std::vector<ListColumn> columns;
    // Empty when the whole text was understood; otherwise what went wrong and
    // where. The columns read before the fault are kept.
    std::string error;
};

ListFormat parseListFormat(std::string_view format);

// A value shown through a display picture: "@s<n>" (either case) keeps at most n
// characters; trailing spaces go in every case.
std::string applyPicture(std::string_view value, std::string_view picture);

}  // namespace lafrance::gui
