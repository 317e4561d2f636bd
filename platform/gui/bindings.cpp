// The bindings: each bound control shows its variable, and an entry stores
// what the user typed back into its variable.
#include <algorithm>
#include <cstring>
#include <optional>

#include "controls.h"
#include "window_impl.h"

namespace lafrance::gui {

// Matches in two passes: every variable must name a control that takes one, then every control
// that takes one must have got it. The first mismatch throws, so a map that is returned is
// complete.
std::map<int, Binding> WindowImpl::bindingsByControl() const {
    const std::string window(desc_.title);
    std::map<int, Binding> bound;
    for (const Binding& b : variables_) {
        const auto named = std::find_if(desc_.controls.begin(), desc_.controls.end(),
                                        [&](const ControlDesc& d) { return d.useName == b.useName; });
        const std::string name(b.useName);
        if (named == desc_.controls.end())
            throw BindingError("window " + window + ": a variable is bound to " + name + ", which no control has");
        if (!named->bound)
            throw BindingError("window " + window + ": a variable is bound to " + name + ", which takes none");
        // The map is keyed by control number, so emplace fails when a second variable names the
        // same control.
        if (!bound.emplace(named->number, b).second)
            throw BindingError("window " + window + ": two variables are bound to " + name);
    }
    for (const ControlDesc& d : desc_.controls)
        if (d.bound && !bound.contains(d.number))
            throw BindingError("window " + window + ": no variable is bound to " + std::string(d.useName));
    return bound;
}

void WindowImpl::storeText(int control, std::string_view typed) {
    Control* c = find(control);
    if (!open_ || !c || !c->bound || c->binding.kind != Binding::Kind::Text) return;
    // Longer text is cut to the variable's size and shorter text is filled with blanks: "Ain" in
    // five characters is stored as "Ain" and two blanks, with no terminating NUL.
    const std::size_t n = std::min(typed.size(), c->binding.size);
    std::memcpy(c->binding.text, typed.data(), n);
    std::memset(c->binding.text + n, ' ', c->binding.size - n);
    // Records the stored value as shown, so that an unforced display() does not write it into the
    // control again.
    c->shown.assign(c->binding.text, c->binding.size);
}

void WindowImpl::storeByte(int control, std::uint8_t value) {
    Control* c = find(control);
    if (!c || !c->bound || c->binding.kind != Binding::Kind::Byte) return;
    *c->binding.byte = value;
    // Kept as one raw byte, the form in which valueOf() gives it for the comparison.
    c->shown.assign(1, static_cast<char>(value));
}

namespace {
// The variable's value as compared with what the control shows; nullopt for a
// list, whose rows are read as painted and so are never out of date.
std::optional<std::string_view> valueOf(const Binding& b) {
    switch (b.kind) {
        case Binding::Kind::Text: return std::string_view(b.text, b.size);
        case Binding::Kind::Byte: return std::string_view(reinterpret_cast<const char*>(b.byte), 1);
        case Binding::Kind::List: return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

void WindowImpl::display(int first, int last, bool force) {
    if (!open_) return;
    // Taken before the swap: 0, 0 means every control. Otherwise the bounds are inclusive and may
    // come in either order, so 5, 2 covers controls 2 to 5.
    const bool all = first == 0 && last == 0;
    if (first > last) std::swap(first, last);
    for (auto& [number, c] : controls_) {
        if (!c.bound || (!all && (number < first || number > last))) continue;
        if (const std::optional<std::string_view> value = valueOf(c.binding)) {
            if (!force && *value == c.shown) continue;
            c.shown.assign(*value);
        } else if (!force) {
            // A list has no value to compare, so it is repainted only when forced.
            continue;
        }
        adapterFor(c.kind).showValue(c);
    }
}

}  // namespace lafrance::gui
