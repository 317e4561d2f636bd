// Window units: the dialog units of the window's font. A horizontal unit is a
// quarter of the font's average character width a, a vertical unit an eighth of
// its character height h; both are counted from the client area's top-left.
#pragma once

class QFont;

namespace lafrance::gui {

struct WindowUnits {
    int a = 0;  // average character width, pixels
    int h = 0;  // character height, pixels

    // x × 2a / 8 and y × h / 8, each rounded to the nearest pixel (halves away from 0).
    constexpr int toPixelsX(int x) const { return roundDiv(x * 2 * a, 8); }
    constexpr int toPixelsY(int y) const { return roundDiv(y * h, 8); }

    // From a font: a = (w / 26 + 1) / 2 with w the width of the 52 letters A-Z a-z
    // written in it; h its full cell height.
    static WindowUnits of(const QFont& font);

private:
    static constexpr int roundDiv(int n, int d) { return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d); }
};

}  // namespace lafrance::gui
