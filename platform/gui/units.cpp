/*
 * Measures a font for its window units: 52 letters 312 pixels wide give (12 + 1) / 2 = 6.
 */
#include "units.h"

#include <QFont>
#include <QFontMetrics>

namespace lafrance::gui {

WindowUnits WindowUnits::of(const QFont& font) {
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return WindowUnits{(w / 26 + 1) / 2, fm.height()};
}

}  // namespace lafrance::gui
