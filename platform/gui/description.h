// The stored form of a window: the window itself and its controls in
// declaration order. Texts are cp1252 bytes; positions and sizes are window
// units (see units.h). The runtime builds the widgets from this data.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lafrance::gui {

// A width or height left at its default: as large as the content.
inline constexpr int kDefaultSize = -1;
// A colour left at its default.
inline constexpr int kDefaultColor = -1;

enum class ControlKind : int {
    String = 2,  // kind code 2: the only kind created at run time
    Group,
    Entry,
    Button,
    Check,
    Prompt,
    Image,
    Region,
    List,
};

// Attribute flags.
enum Attr : unsigned {
    kTrn = 1u << 0,       // transparent: no background of its own
    kBoxed = 1u << 1,     // group drawn as a frame with its caption in the top edge
    kFlat = 1u << 2,      // flat look, no 3D relief
    kLeft = 1u << 3,      // content to the left (a button's icon left of its text)
    kImm = 1u << 4,       // a region also reports the pointer entering, moving, leaving
    kVScroll = 1u << 5,   // vertical scroll bar
    kCentered = 1u << 6,  // picture at its own size in the middle of the frame
    kTiled = 1u << 7,     // picture repeated at its own size
};

// The bold weight; 0 in a FontDesc is the normal one (400).
inline constexpr int kWeightBold = 700;

// What a control's font leaves unset comes from the window's font.
struct FontDesc {
    std::string_view face{};
    int points = 0;             // 0: the window's
    int color = kDefaultColor;  // #RRGGBB
    int weight = 0;             // 0: normal (400); 700 bold
    bool underline = false;
    bool italic = false;
};

// Standard action of a button: ask the window to close.
inline constexpr int kStdClose = 15;

struct ControlDesc {
    int number = 0;  // its place in the declaration, from 1
    std::string_view useName{};
    ControlKind kind = ControlKind::Prompt;
    std::string_view text{};     // caption, text of a button, check box or prompt
    std::string_view picture{};  // display picture ("s50") or, for IMAGE, the picture file
    int x = 0, y = 0, w = kDefaultSize, h = kDefaultSize;
    FontDesc font{};
    unsigned attrs = 0;
    bool bound = false;         // takes the next bound variable of the declaration
    std::string_view icon{};    // BUTTON: picture file of its icon
    std::string_view tip{};     // BUTTON: tooltip
    std::string_view cursor{};  // REGION: pointer shape (a cursor file)
    std::string_view format{};  // LIST: column format
    int std = 0;                // BUTTON: standard action
};

struct WindowDesc {
    std::string_view title{};
    int w = 0, h = 0;  // client area
    FontDesc font{};   // face and size must be given
    std::string_view icon{};
    std::string_view wallpaper{};  // tiled over the client area
    std::string_view msg{};        // shown in the status bar
    std::span<const ControlDesc> controls{};
};

}  // namespace lafrance::gui
