// The bindings: each bound control shows its variable, and an entry stores
// what the user typed back into its variable.
#include <cstring>

#include "qt_text.h"
#include "window_impl.h"

namespace lafrance::gui {

void WindowImpl::storeEntry(Control& c) {
    if (!open_ || !c.bound || c.binding.kind != Binding::Kind::Text) return;
    auto* e = static_cast<EntryEdit*>(c.widget);
    const std::string v = fromQString(e->text());
    const std::size_t n = std::min(v.size(), c.binding.size);
    std::memcpy(c.binding.text, v.data(), n);
    std::memset(c.binding.text + n, ' ', c.binding.size - n);
    c.shown.assign(c.binding.text, c.binding.size);
}

void WindowImpl::display(int first, int last, bool force) {
    if (!open_) return;
    const bool all = first == 0 && last == 0;
    if (first > last) std::swap(first, last);
    for (auto& [number, c] : controls_) {
        if (!c.bound || (!all && (number < first || number > last))) continue;
        switch (c.binding.kind) {
            case Binding::Kind::Text: {
                const std::string_view value(c.binding.text, c.binding.size);
                if (!force && value == c.shown) break;
                c.shown.assign(value);
                if (auto* e = dynamic_cast<EntryEdit*>(c.widget)) {
                    e->setText(toQString(clip(value)));
                } else if (auto* l = dynamic_cast<QLabel*>(c.widget)) {
                    std::string pic = "@";
                    if (c.desc) pic += c.desc->picture;
                    l->setText(toQString(applyPicture(value, pic)));
                }
                break;
            }
            case Binding::Kind::Byte: {
                const std::string value(1, static_cast<char>(*c.binding.byte));
                if (!force && value == c.shown) break;
                c.shown = value;
                if (auto* b = dynamic_cast<QCheckBox*>(c.widget)) b->setChecked(*c.binding.byte != 0);
                break;
            }
            case Binding::Kind::List:
                if (force) static_cast<ListBox*>(c.widget)->viewport()->update();
                break;
        }
    }
}

}  // namespace lafrance::gui
