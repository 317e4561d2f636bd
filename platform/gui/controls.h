// One adapter per kind of control: it builds the control's widget and wires
// its events to the window, shows a new text, shows the bound variable's value
// and says how large the control is when its description leaves the size to
// the content. The window picks the adapter by the control's kind from a
// table, so a new kind is one adapter and one row. Internal to the runtime.
#pragma once

#include <QFont>
#include <QSize>

#include "description.h"

class QWidget;

namespace lafrance::gui {

class PictureCache;
class WindowImpl;
struct WindowUnits;
struct Control;

// What building a control needs from its window.
struct BuildContext {
    WindowImpl& window;
    QWidget* parent;  // the client area
    const WindowUnits& units;
    QFont font;              // the control's font, what it leaves unset from the window's
    PictureCache* pictures;  // nullptr: every picture read on the spot
};

class ControlAdapter {
public:
    virtual ~ControlAdapter() = default;
    // Builds c.widget (c's number, binding and size set) from its description.
    virtual void build(const BuildContext& ctx, const ControlDesc& d, Control& c) const = 0;
    // Shows c.text, set already (cp1252, trailing blanks cut). Kinds without a text ignore it.
    virtual void showText(Control&) const {}
    // Shows the bound variable's present value. Kinds that show none ignore it.
    virtual void showValue(Control&) const {}
    // The size the control takes when its description leaves it to the content:
    // a width or height it gives stays.
    virtual QSize naturalSize(const Control& c, const WindowUnits& units) const;
    // Called once the control stands at its place and size in the window.
    virtual void placed(Control&) const {}
};

// The adapter of a kind of control.
const ControlAdapter& adapterFor(ControlKind kind);

}  // namespace lafrance::gui
