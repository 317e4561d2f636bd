// gui::Window: the program's handle on its window, each operation handed to
// the WindowImpl behind it (window_impl.h).
#include "window_impl.h"

#include "qt_text.h"

namespace lafrance::gui {

Window::Window(const WindowDesc& desc, std::initializer_list<Binding> variables)
    : Window(desc, std::span<const Binding>(variables.begin(), variables.size())) {}
// `desc` is kept by reference and read again in open(), so it has to outlive the window; the
// bindings are copied, which is why the overload above can pass a view of a temporary list.
Window::Window(const WindowDesc& desc, std::span<const Binding> variables)
    : d_(std::make_unique<WindowImpl>(this, desc, variables)) {}
Window::~Window() = default;

void Window::open(PictureCache* pictures) { d_->open(pictures); }
// Takes the window down at once and drops its queued events; no CloseWindow is reported, unlike
// when the user asks it to close.
void Window::close() { d_->destroy(); }
bool Window::isOpen() const { return d_->isOpen(); }
bool Window::acceptLoopBegin() { return d_->acceptLoopBegin(); }
void Window::acceptLoopNext(PassEnd end) { d_->acceptLoopNext(end); }
int Window::event() const { return d_->event(); }
int Window::field() const { return d_->field(); }

// The default action stays None, so a CloseWindow posted here does not carry the Close that the
// user's own request gets in WindowImpl::open().
void Window::postEvent(int event, int control) { d_->report(event, control); }

int Window::getChoice(int control) const {
    const Control* c = d_->find(control);
    // The kind is checked before the cast, as only a List's widget is taken for a ListBox; 0 is
    // also the choice a ListBox starts with.
    if (!c || c->kind != ControlKind::List) return 0;
    return static_cast<ListBox*>(c->widget)->choice();
}

void Window::displayControls(int first, int last) { d_->display(first, last, true); }

// A number without a control is ignored here and in the setters below.
void Window::setText(int control, std::string_view text) {
    if (Control* c = d_->find(control)) d_->setText(*c, text);
}

void Window::setXpos(int control, int x) {
    // The other coordinate comes from the record, in window units, so moving along one axis brings
    // no pixel rounding into the other.
    if (const Control* c = d_->find(control)) setPosition(control, x, c->y);
}
void Window::setYpos(int control, int y) {
    if (const Control* c = d_->find(control)) setPosition(control, c->x, y);
}
void Window::setPosition(int control, int x, int y) {
    if (Control* c = d_->find(control)) d_->setPosition(*c, x, y);
}

void Window::setFontStyle(int control, int weight) {
    if (Control* c = d_->find(control)) d_->setFontStyle(*c, weight);
}

void Window::setTransparent(int control, bool on) {
    if (Control* c = d_->find(control)) c->widget->setAutoFillBackground(!on);
}

void Window::setTip(int control, std::string_view tip) {
    if (Control* c = d_->find(control)) c->widget->setToolTip(toQString(clip(tip)));
}

// Qt paints every window into a backing store and copies it in one step
// already: nothing is left to switch on. The program asks for it all the same.
void Window::setBuffered(bool) {}

void Window::show(int control) {
    if (Control* c = d_->find(control)) c->widget->show();
}

bool Window::createControl(int number, ControlKind kind, int parent) { return d_->createControl(number, kind, parent); }

void Window::destroyControls(int first, int last) { d_->destroyControls(first, last); }

void Window::selectRow(int control, int row) {
    Control* c = d_->find(control);
    if (!c || c->kind != ControlKind::List) return;
    static_cast<ListBox*>(c->widget)->selectFromCode(row);
}

bool Window::exists(int control) const { return d_->find(control) != nullptr; }

std::string Window::text(int control) const {
    const Control* c = d_->find(control);
    return c ? c->text : std::string();
}
int Window::xpos(int control) const {
    const Control* c = d_->find(control);
    return c ? c->x : 0;
}
int Window::ypos(int control) const {
    const Control* c = d_->find(control);
    return c ? c->y : 0;
}
// The window owns the widget: the pointer dangles after close(), or once destroyControls() has
// covered its number.
QWidget* Window::widget(int control) const {
    const Control* c = d_->find(control);
    return c ? c->widget : nullptr;
}
QWidget* Window::topLevel() const { return d_->topLevel(); }
// Set from the window's font in open(), so read them only after it.
const WindowUnits& Window::units() const { return d_->units(); }
Window* Window::target() { return targetWindow(); }

}  // namespace lafrance::gui
