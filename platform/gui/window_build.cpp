// Building the window from its description, and placing its controls.
#include <QHeaderView>
#include <QStatusBar>
#include <QVBoxLayout>

#include "controls.h"
#include "pictures.h"
#include "qt_text.h"
#include "window_impl.h"

namespace lafrance::gui {

Window*& targetWindow() {
    static Window* target = nullptr;
    return target;
}

// Starts from the window's font, so an empty face or zero points keeps the window's own, while
// weight, underline and italic are overwritten: weight 700 with nothing else set gives the
// window's face and size in bold.
QFont WindowImpl::fontFor(const FontDesc& f) const {
    QFont font = font_;
    if (!f.face.empty()) font.setFamily(toQString(f.face));
    if (f.points > 0) font.setPointSize(f.points);
    font.setWeight(f.weight > 0 ? static_cast<QFont::Weight>(f.weight) : QFont::Normal);
    font.setUnderline(f.underline);
    font.setItalic(f.italic);
    return font;
}

void WindowImpl::open(PictureCache* pictures) {
    if (open_) return;
    // Comes before any widget exists: a BindingError thrown here leaves the window closed with
    // nothing to undo.
    const std::map<int, Binding> bindings = bindingsByControl();
    font_ = QFont(toQString(desc_.font.face));
    font_.setPointSize(desc_.font.points > 0 ? desc_.font.points : 8);
    // Needs the finished font, face and size, since the pixel sizes below come from these units.
    units_ = WindowUnits::of(font_);

    top_ = new TopLevel;
    top_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    top_->setWindowTitle(toQString(desc_.title));
    top_->setFont(font_);
    if (!desc_.icon.empty()) top_->setWindowIcon(loadIcon(desc_.icon, pictures));
    // The 3D face colour is the background of the window and of every control that paints one.
    QPalette pal = top_->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    top_->setPalette(pal);
    // With Close as the default action the program sees the event first; once destroy() has set
    // closing_, a request goes through unreported.
    top_->onClose = [this] {
        if (closing_) return true;
        report(EVENT::CloseWindow, 0, DefaultAction::Close);
        return false;
    };

    auto* layout = new QVBoxLayout(top_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The description's size covers the client area alone; the status bar adds its height, and the
    // window is held to the sum.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new ClientArea(top_);
    client_->setFixedSize(units_.toPixelsX(desc_.w), units_.toPixelsY(desc_.h));
    if (!desc_.wallpaper.empty()) client_->setWallpaper(QPixmap::fromImage(loadPicture(desc_.wallpaper, pictures)));
    layout->addWidget(client_);
    auto* status = new QStatusBar(top_);
    status->setSizeGripEnabled(false);
    auto* message = new QLabel(toQString(desc_.msg), status);
    status->addWidget(message, 1);
    layout->addWidget(status);

    for (const ControlDesc& d : desc_.controls) {
        Control& c = controls_[d.number];
        c.number = d.number;
        c.kind = d.kind;
        c.desc = &d;
        c.x = d.x;
        c.y = d.y;
        c.w = d.w;
        c.h = d.h;
        c.text = std::string(d.text);
        if (auto b = bindings.find(d.number); b != bindings.end()) {
            c.binding = b->second;
            c.bound = true;
        }
        build(d, c, pictures);
        // Earlier controls lie above later ones, as declared: the markers over
        // the maps, the maps over their zones.
        c.widget->lower();
        place(c);
        adapterFor(c.kind).placed(c);
    }
    open_ = true;
    targetWindow() = self_;
    top_->show();
}

void WindowImpl::build(const ControlDesc& d, Control& c, PictureCache* pictures) {
    adapterFor(d.kind).build({*this, client_, units_, fontFor(d.font), pictures}, d, c);
    // Focus from the user's hand (Tab, a click) is reported as EVENT:Selected.
    if (c.widget->focusPolicy() != Qt::NoFocus) {
        const int n = c.number;
        c.widget->installEventFilter(new FocusReporter(c.widget, [this, n] { report(EVENT::Selected, n); }));
    }
}

void WindowImpl::place(Control& c) {
    QWidget* w = c.widget;
    const int px = units_.toPixelsX(c.x), py = units_.toPixelsY(c.y);
    // One default dimension is enough to take the size from the adapter's natural size, and so is
    // a width of 0.
    if (c.w == kDefaultSize || c.h == kDefaultSize || c.w == 0) {
        fitToText(c);
        w->move(px, py);
        return;
    }
    w->setGeometry(px, py, units_.toPixelsX(c.w), units_.toPixelsY(c.h));
}

void WindowImpl::fitToText(Control& c) { c.widget->resize(adapterFor(c.kind).naturalSize(c, units_)); }

void WindowImpl::setText(Control& c, std::string_view text) {
    // Stored first, because showText() is handed only the record.
    c.text = std::string(clip(text));
    adapterFor(c.kind).showText(c);
    if (c.w == kDefaultSize || c.h == kDefaultSize) fitToText(c);
}

void WindowImpl::destroy() {
    if (!open_) return;
    open_ = false;
    // Bound lists are held by pointer and can outlive the window, so they are detached before the
    // widgets go; a later change would otherwise reach deleted ones.
    for (auto& [number, c] : controls_)
        if (c.bound && c.binding.kind == Binding::Kind::List && c.binding.list) c.binding.list->setChangeListener({});
    closing_ = true;
    delete top_;  // its children with it
    top_ = nullptr;
    client_ = nullptr;
    // Cleared after the widgets: a list's model is owned by its record and must outlast the view
    // using it.
    controls_.clear();
    queue_.clear();
    entered_ = 0;
    // Closing an earlier window leaves a later target alone, and closing the target does not bring
    // back the one before it.
    if (targetWindow() == self_) targetWindow() = nullptr;
}

void WindowImpl::setPosition(Control& c, int x, int y) {
    c.x = x;
    c.y = y;
    place(c);
}

void WindowImpl::setFontStyle(Control& c, int weight) {
    // Taken from the widget, so face and size stay, while italic and underline are dropped. The
    // weight is on QFont's scale, 400 for normal and 700 for bold.
    QFont f = c.widget->font();
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(false);
    f.setUnderline(false);
    c.widget->setFont(f);
    if (c.w == kDefaultSize || c.h == kDefaultSize) fitToText(c);
}

bool WindowImpl::createControl(int number, ControlKind kind, int parent) {
    // Refused without any change unless the window is open, the number is free, the kind is String
    // and the parent is 0.
    if (!open_ || find(number) || kind != ControlKind::String || parent != 0) return false;
    // A text in the window's font, with a background of its own until the program says otherwise.
    static constexpr ControlDesc kRunTimeText{.kind = ControlKind::String};
    Control& c = controls_[number];
    c.number = number;
    c.kind = kind;
    adapterFor(kind).build({*this, client_, units_, fontFor(kRunTimeText.font), nullptr}, kRunTimeText, c);
    // Stays hidden until Window::show(), so its text and position can be set first.
    c.widget->hide();
    place(c);
    c.widget->raise();  // above the maps and every declared control
    return true;
}

void WindowImpl::destroyControls(int first, int last) {
    // The bounds may come in either order: 20, 10 removes 10 to 20, passing over numbers without a
    // control.
    if (first > last) std::swap(first, last);
    for (auto it = controls_.lower_bound(first); it != controls_.end() && it->first <= last;) {
        // The region the pointer is in may be among them, and entered_ must not go on naming a
        // deleted control.
        if (entered_ == it->first) entered_ = 0;
        delete it->second.widget;
        it = controls_.erase(it);
    }
}

}  // namespace lafrance::gui
