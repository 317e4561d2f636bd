#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "gui.h"
#include "pictures.h"
#include "qt_text.h"
#include "widgets.h"

namespace lafrance::gui {

namespace {
std::function<void()> gIdleHook;
Window* gTarget = nullptr;
}  // namespace

void setIdleHook(std::function<void()> hook) { gIdleHook = std::move(hook); }

bool IsLetter(std::string_view text) {
    if (text.empty()) return false;
    const char c = text[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What the runtime does for an event when its pass ends normally.
enum class DefaultAction { None, Close };

struct Control {
    int number = 0;
    ControlKind kind = ControlKind::Prompt;
    const ControlDesc* desc = nullptr;  // nullptr for a control created at run time
    QWidget* widget = nullptr;
    int x = 0, y = 0, w = kDefaultSize, h = kDefaultSize;
    std::string text;                   // the text as set, cp1252
    Binding binding{};
    bool bound = false;
    std::string shown;                  // the variable's value as last shown or stored
    std::vector<ListColumn> columns;    // LIST
    std::unique_ptr<ListModel> model;   // LIST
};

class WindowImpl {
public:
    WindowImpl(Window* self, const WindowDesc& desc, std::initializer_list<Binding> variables)
        : self_(self), desc_(desc), variables_(variables) {}

    ~WindowImpl() { destroy(); }

    void open();
    void destroy();

    bool acceptLoopBegin();
    void acceptLoopNext(PassEnd end);

    void report(int event, int control, DefaultAction def = DefaultAction::None) {
        if (!open_) return;
        queue_.push_back({event, control, def});
        if (waiting_) waiting_->quit();
    }

    void display(int first, int last, bool force);
    Control* find(int number) {
        auto it = controls_.find(number);
        return it == controls_.end() ? nullptr : &it->second;
    }
    const Control* find(int number) const {
        auto it = controls_.find(number);
        return it == controls_.end() ? nullptr : &it->second;
    }
    void setText(Control& c, std::string_view text);
    void place(Control& c);
    void fitToText(Control& c);

    struct Pending {
        int event;
        int control;
        DefaultAction def;
    };

    Window* self_;
    const WindowDesc& desc_;
    std::vector<Binding> variables_;
    std::map<int, Control> controls_;
    TopLevel* top_ = nullptr;
    ClientArea* client_ = nullptr;
    QFont font_;
    WindowUnits units_{};
    std::deque<Pending> queue_;
    Pending current_{0, 0, DefaultAction::None};
    QEventLoop* waiting_ = nullptr;
    int entered_ = 0;  // the region the pointer counts as being in
    bool open_ = false;
    bool ended_ = false;
    bool started_ = false;
    bool closing_ = false;
    bool buffered_ = false;

private:
    void build(const ControlDesc& d, Control& c);
    QFont fontFor(const FontDesc& f) const;
    void colour(QWidget* w, const FontDesc& f, QPalette::ColorRole role);
    void enterRegion(int number);
    void leaveRegion(int number);
    void storeEntry(Control& c);
};

QFont WindowImpl::fontFor(const FontDesc& f) const {
    QFont font = font_;
    if (!f.face.empty()) font.setFamily(toQString(f.face));
    if (f.points > 0) font.setPointSize(f.points);
    font.setWeight(f.weight > 0 ? static_cast<QFont::Weight>(f.weight) : QFont::Normal);
    font.setUnderline(f.underline);
    font.setItalic(f.italic);
    return font;
}

void WindowImpl::colour(QWidget* w, const FontDesc& f, QPalette::ColorRole role) {
    if (f.color == kDefaultColor) return;
    QPalette p = w->palette();
    p.setColor(role, QColor::fromRgb(static_cast<QRgb>(f.color)));
    w->setPalette(p);
}

void WindowImpl::open() {
    if (open_) return;
    font_ = QFont(toQString(desc_.font.face));
    font_.setPointSize(desc_.font.points > 0 ? desc_.font.points : 8);
    units_ = WindowUnits::of(font_);

    top_ = new TopLevel;
    top_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    top_->setWindowTitle(toQString(desc_.title));
    top_->setFont(font_);
    if (!desc_.icon.empty()) top_->setWindowIcon(loadIcon(desc_.icon));
    // The 3D face colour is the background of the window and of every control that paints one.
    QPalette pal = top_->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    top_->setPalette(pal);
    top_->onClose = [this] {
        if (closing_) return true;
        report(EVENT::CloseWindow, 0, DefaultAction::Close);
        return false;
    };

    auto* layout = new QVBoxLayout(top_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new ClientArea(top_);
    client_->setFixedSize(units_.toPixelsX(desc_.w), units_.toPixelsY(desc_.h));
    if (!desc_.wallpaper.empty()) client_->setWallpaper(QPixmap::fromImage(loadPicture(desc_.wallpaper)));
    layout->addWidget(client_);
    auto* status = new QStatusBar(top_);
    status->setSizeGripEnabled(false);
    auto* message = new QLabel(toQString(desc_.msg), status);
    status->addWidget(message, 1);
    layout->addWidget(status);

    std::size_t nextVariable = 0;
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
        if (d.bound && nextVariable < variables_.size()) {
            c.binding = variables_[nextVariable++];
            c.bound = true;
        }
        build(d, c);
        // Earlier controls lie above later ones, as declared: the markers over
        // the maps, the maps over their zones.
        c.widget->lower();
        place(c);
        if (c.kind == ControlKind::Image) static_cast<Picture*>(c.widget)->scaleAhead();
    }
    open_ = true;
    gTarget = self_;
    top_->show();
}

void WindowImpl::build(const ControlDesc& d, Control& c) {
    const QFont font = fontFor(d.font);
    const bool trn = d.attrs & kTrn;
    switch (d.kind) {
        case ControlKind::Group: {
            auto* g = new GroupFrame(client_, toQString(d.text), d.attrs & kBoxed);
            g->setFont(font);
            colour(g, d.font, QPalette::WindowText);
            c.widget = g;
            break;
        }
        case ControlKind::String:
        case ControlKind::Prompt: {
            auto* l = new TextLabel(client_);
            l->setFont(font);
            l->setAutoFillBackground(!trn);
            colour(l, d.font, QPalette::WindowText);
            if (!c.bound) l->setText(toQString(clip(d.text)));
            c.widget = l;
            break;
        }
        case ControlKind::Entry: {
            int limit = 0;
            for (char ch : d.picture)
                if (ch >= '0' && ch <= '9') limit = limit * 10 + (ch - '0');
            auto* e = new EntryEdit(client_, limit > 0 ? limit : 32767);
            e->setFont(font);
            colour(e, d.font, QPalette::Text);
            const int n = c.number;
            e->onLeave = [this, n] {
                if (Control* k = find(n)) storeEntry(*k);
            };
            // Completing the entry stores its text and reports it; the key
            // then moves the focus on as it does from any control.
            e->onComplete = [this, n](bool forward) {
                if (Control* k = find(n)) storeEntry(*k);
                report(EVENT::Accepted, n);
                top_->moveFocus(forward);
            };
            c.widget = e;
            break;
        }
        case ControlKind::Button: {
            auto* b = new FlatButton(client_, d.attrs & kLeft, d.attrs & kFlat);
            b->setFont(font);
            colour(b, d.font, QPalette::ButtonText);
            b->setText(toQString(clip(d.text)));
            if (!d.tip.empty()) b->setToolTip(toQString(clip(d.tip)));
            if (!d.icon.empty()) {
                const QImage img = loadPicture(d.icon);
                if (!img.isNull()) b->setIcon(QIcon(QPixmap::fromImage(img)));
                const int inner = units_.toPixelsY(d.h) - 6;
                const int s = d.text.empty() ? iconSizeFor(units_.toPixelsX(d.w) - 6, inner) : iconSizeFor(inner, inner);
                b->setIconSize(QSize(s, s));
            }
            const int n = c.number;
            const bool close = d.std == kStdClose;
            QObject::connect(b, &QAbstractButton::clicked, b, [this, n, close] {
                if (close) top_->close();  // the same road as the close box
                else report(EVENT::Accepted, n);
            });
            c.widget = b;
            break;
        }
        case ControlKind::Check: {
            auto* b = new QCheckBox(client_);
            b->setFont(font);
            b->setAutoFillBackground(!trn);
            colour(b, d.font, QPalette::WindowText);
            b->setText(displayLines(d.text));
            b->setFocusPolicy(Qt::StrongFocus);
            const int n = c.number;
            QObject::connect(b, &QCheckBox::clicked, b, [this, n](bool checked) {
                Control* k = find(n);
                if (k && k->bound && k->binding.kind == Binding::Kind::Byte) {
                    *k->binding.byte = checked ? 1 : 0;
                    k->shown.assign(1, static_cast<char>(*k->binding.byte));
                }
                report(EVENT::Accepted, n);
            });
            c.widget = b;
            break;
        }
        case ControlKind::Image: {
            const bool icon = d.picture.size() > 4 && (d.picture.ends_with(".ico") || d.picture.ends_with(".ICO"));
            const Picture::Fit fit = d.attrs & kCentered ? Picture::Fit::Center : d.attrs & kTiled ? Picture::Fit::Tile : Picture::Fit::Stretch;
            QPixmap pix;
            if (icon) {
                const QIcon ic = loadIcon(d.picture);
                const int s = iconSizeFor(units_.toPixelsX(d.w), units_.toPixelsY(d.h));
                if (!ic.isNull()) pix = ic.pixmap(QSize(s, s));
            } else {
                pix = QPixmap::fromImage(loadPicture(d.picture));
            }
            if (c.w == kDefaultSize) c.w = 0;  // sized to the picture in place()
            c.widget = new Picture(client_, pix, fit);
            break;
        }
        case ControlKind::Region: {
            auto* r = new RegionArea(client_, d.attrs & kImm);
            if (!d.cursor.empty())
                if (auto cur = loadCursor(d.cursor)) r->setCursor(*cur);
            const int n = c.number;
            r->onEvent = [this, n](int ev) { report(ev, n); };
            r->onEnter = [this, n] { enterRegion(n); };
            r->onLeave = [this, n] { leaveRegion(n); };
            c.widget = r;
            break;
        }
        case ControlKind::List: {
            const ListFormat f = parseListFormat(d.format);
            c.columns = f.columns;
            ListSource* src = c.bound && c.binding.kind == Binding::Kind::List ? c.binding.list : nullptr;
            c.model = std::make_unique<ListModel>(nullptr, src, &c.columns);
            auto* l = new ListBox(client_, c.model.get(), &c.columns, units_);
            l->setFont(font);
            l->setVerticalScrollBarPolicy(d.attrs & kVScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            l->setItemDelegate(new ColumnDelegate(l, &c.columns, &units_));
            const int n = c.number;
            l->onUserSelection = [this, n] { report(EVENT::NewSelection, n); };
            if (src) src->setChangeListener([l] { l->reload(); });
            c.widget = l;
            break;
        }
    }
    // Focus from the user's hand (Tab, a click) is reported as EVENT:Selected.
    if (c.widget->focusPolicy() != Qt::NoFocus) {
        const int n = c.number;
        c.widget->installEventFilter(new FocusReporter(c.widget, [this, n] { report(EVENT::Selected, n); }));
    }
}

void WindowImpl::place(Control& c) {
    QWidget* w = c.widget;
    const int px = units_.toPixelsX(c.x), py = units_.toPixelsY(c.y);
    if (c.w == kDefaultSize || c.h == kDefaultSize || c.w == 0) {
        fitToText(c);
        w->move(px, py);
        return;
    }
    w->setGeometry(px, py, units_.toPixelsX(c.w), units_.toPixelsY(c.h));
}

void WindowImpl::fitToText(Control& c) {
    QWidget* w = c.widget;
    if (auto* pic = dynamic_cast<Picture*>(w)) {
        w->resize(pic->pictureSize());
        return;
    }
    const QSize hint = w->sizeHint();
    w->resize(c.w > 0 ? units_.toPixelsX(c.w) : hint.width(), c.h > 0 ? units_.toPixelsY(c.h) : hint.height());
}

void WindowImpl::setText(Control& c, std::string_view text) {
    c.text = std::string(clip(text));
    const QString q = toQString(c.text);
    if (auto* l = dynamic_cast<QLabel*>(c.widget)) l->setText(q);
    else if (auto* b = dynamic_cast<QCheckBox*>(c.widget)) b->setText(displayLines(c.text));
    else if (auto* b2 = dynamic_cast<QAbstractButton*>(c.widget)) b2->setText(q);
    else if (auto* g = dynamic_cast<GroupFrame*>(c.widget)) g->setCaption(q);
    if (c.w == kDefaultSize || c.h == kDefaultSize) fitToText(c);
}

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

void WindowImpl::enterRegion(int number) {
    if (entered_ == number) return;
    // At most one region counts as entered: the old one is left first.
    if (entered_ != 0) leaveRegion(entered_);
    entered_ = number;
    report(EVENT::MouseIn, number);
}

void WindowImpl::leaveRegion(int number) {
    if (entered_ != number) return;
    entered_ = 0;
    report(EVENT::MouseOut, number);
}

bool WindowImpl::acceptLoopBegin() {
    if (!open_ || ended_) return false;
    if (!started_) {
        started_ = true;
        display(0, 0, false);
    }
    while (queue_.empty() && !ended_ && open_) {
        if (gIdleHook) {
            // What the pass left for the toolkit settles before the hook looks.
            QCoreApplication::processEvents();
            if (!queue_.empty()) break;
            gIdleHook();
            QCoreApplication::processEvents();
        } else {
            QEventLoop loop;
            waiting_ = &loop;
            loop.exec();
            waiting_ = nullptr;
        }
    }
    if (queue_.empty() || ended_ || !open_) return false;
    current_ = queue_.front();
    queue_.pop_front();
    return true;
}

void WindowImpl::acceptLoopNext(PassEnd end) {
    if (!open_) return;
    if (end == PassEnd::Normal) {
        switch (current_.def) {
            case DefaultAction::None: break;
            case DefaultAction::Close:
                ended_ = true;
                top_->hide();
                break;
        }
    }
    display(0, 0, false);
}

void WindowImpl::destroy() {
    if (!open_) return;
    open_ = false;
    for (auto& [number, c] : controls_)
        if (c.bound && c.binding.kind == Binding::Kind::List && c.binding.list) c.binding.list->setChangeListener({});
    closing_ = true;
    delete top_;  // its children with it
    top_ = nullptr;
    client_ = nullptr;
    controls_.clear();
    queue_.clear();
    entered_ = 0;
    if (gTarget == self_) gTarget = nullptr;
}

// --- Window -------------------------------------------------------------------

Window::Window(const WindowDesc& desc, std::initializer_list<Binding> variables)
    : d_(std::make_unique<WindowImpl>(this, desc, variables)) {}
Window::~Window() = default;

void Window::open() { d_->open(); }
void Window::close() { d_->destroy(); }
bool Window::isOpen() const { return d_->open_; }
bool Window::acceptLoopBegin() { return d_->acceptLoopBegin(); }
void Window::acceptLoopNext(PassEnd end) { d_->acceptLoopNext(end); }
int Window::event() const { return d_->current_.event; }
int Window::field() const { return d_->current_.control; }

void Window::postEvent(int event, int control) { d_->report(event, control); }

int Window::getChoice(int control) const {
    const Control* c = d_->find(control);
    if (!c || c->kind != ControlKind::List) return 0;
    return static_cast<ListBox*>(c->widget)->choice();
}

void Window::displayControls(int first, int last) { d_->display(first, last, true); }

void Window::setText(int control, std::string_view text) {
    if (Control* c = d_->find(control)) d_->setText(*c, text);
}

void Window::setXpos(int control, int x) {
    if (const Control* c = d_->find(control)) setPosition(control, x, c->y);
}
void Window::setYpos(int control, int y) {
    if (const Control* c = d_->find(control)) setPosition(control, c->x, y);
}
void Window::setPosition(int control, int x, int y) {
    if (Control* c = d_->find(control)) {
        c->x = x;
        c->y = y;
        d_->place(*c);
    }
}

void Window::setFontStyle(int control, int weight) {
    if (Control* c = d_->find(control)) {
        QFont f = c->widget->font();
        f.setWeight(static_cast<QFont::Weight>(weight));
        f.setItalic(false);
        f.setUnderline(false);
        c->widget->setFont(f);
        if (c->w == kDefaultSize || c->h == kDefaultSize) d_->fitToText(*c);
    }
}

void Window::setTransparent(int control, bool on) {
    if (Control* c = d_->find(control)) c->widget->setAutoFillBackground(!on);
}

void Window::setTip(int control, std::string_view tip) {
    if (Control* c = d_->find(control)) c->widget->setToolTip(toQString(clip(tip)));
}

// Qt paints every window into a backing store and copies it in one step already.
void Window::setBuffered(bool on) { d_->buffered_ = on; }

void Window::show(int control) {
    if (Control* c = d_->find(control)) c->widget->show();
}

bool Window::createControl(int number, ControlKind kind, int parent) {
    if (!d_->open_ || d_->find(number) || kind != ControlKind::String || parent != 0) return false;
    Control& c = d_->controls_[number];
    c.number = number;
    c.kind = kind;
    auto* l = new TextLabel(d_->client_);
    l->setFont(d_->font_);
    l->setAutoFillBackground(true);
    l->hide();
    c.widget = l;
    d_->place(c);
    l->raise();  // above the maps and every declared control
    return true;
}

void Window::destroyControls(int first, int last) {
    if (first > last) std::swap(first, last);
    auto& m = d_->controls_;
    for (auto it = m.lower_bound(first); it != m.end() && it->first <= last;) {
        if (d_->entered_ == it->first) d_->entered_ = 0;
        delete it->second.widget;
        it = m.erase(it);
    }
}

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
QWidget* Window::widget(int control) const {
    const Control* c = d_->find(control);
    return c ? c->widget : nullptr;
}
QWidget* Window::topLevel() const { return d_->top_; }
const WindowUnits& Window::units() const { return d_->units_; }
Window* Window::target() { return gTarget; }

}  // namespace lafrance::gui
