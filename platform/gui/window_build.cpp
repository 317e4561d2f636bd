// Building the window from its description, and placing its controls.
#include <QHeaderView>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ascii.h"
#include "pictures.h"
#include "qt_text.h"
#include "window_impl.h"

namespace lafrance::gui {

Window*& targetWindow() {
    static Window* target = nullptr;
    return target;
}

namespace {
void colour(QWidget* w, const FontDesc& f, QPalette::ColorRole role) {
    if (f.color == kDefaultColor) return;
    QPalette p = w->palette();
    p.setColor(role, QColor::fromRgb(static_cast<QRgb>(f.color)));
    w->setPalette(p);
}
}  // namespace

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
    font_ = QFont(toQString(desc_.font.face));
    font_.setPointSize(desc_.font.points > 0 ? desc_.font.points : 8);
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
    if (!desc_.wallpaper.empty()) client_->setWallpaper(QPixmap::fromImage(loadPicture(desc_.wallpaper, pictures)));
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
        build(d, c, pictures);
        // Earlier controls lie above later ones, as declared: the markers over
        // the maps, the maps over their zones.
        c.widget->lower();
        place(c);
        if (c.kind == ControlKind::Image) static_cast<Picture*>(c.widget)->scaleAhead();
    }
    open_ = true;
    targetWindow() = self_;
    top_->show();
}

void WindowImpl::build(const ControlDesc& d, Control& c, PictureCache* pictures) {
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
                const QImage img = loadPicture(d.icon, pictures);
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
            const bool icon = d.picture.size() > 4 && ascii::endsWithNoCase(d.picture, ".ico");
            const Picture::Fit fit = d.attrs & kCentered ? Picture::Fit::Center : d.attrs & kTiled ? Picture::Fit::Tile : Picture::Fit::Stretch;
            QPixmap pix;
            if (icon) {
                const QIcon ic = loadIcon(d.picture, pictures);
                const int s = iconSizeFor(units_.toPixelsX(d.w), units_.toPixelsY(d.h));
                if (!ic.isNull()) pix = ic.pixmap(QSize(s, s));
            } else {
                pix = QPixmap::fromImage(loadPicture(d.picture, pictures));
            }
            if (c.w == kDefaultSize) c.w = 0;  // sized to the picture in place()
            c.widget = new Picture(client_, pix, fit);
            break;
        }
        case ControlKind::Region: {
            auto* r = new RegionArea(client_, d.attrs & kImm);
            if (!d.cursor.empty())
                if (auto cur = loadCursor(d.cursor, pictures)) r->setCursor(*cur);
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
    if (targetWindow() == self_) targetWindow() = nullptr;
}

void WindowImpl::setPosition(Control& c, int x, int y) {
    c.x = x;
    c.y = y;
    place(c);
}

void WindowImpl::setFontStyle(Control& c, int weight) {
    QFont f = c.widget->font();
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(false);
    f.setUnderline(false);
    c.widget->setFont(f);
    if (c.w == kDefaultSize || c.h == kDefaultSize) fitToText(c);
}

bool WindowImpl::createControl(int number, ControlKind kind, int parent) {
    if (!open_ || find(number) || kind != ControlKind::String || parent != 0) return false;
    Control& c = controls_[number];
    c.number = number;
    c.kind = kind;
    auto* l = new TextLabel(client_);
    l->setFont(font_);
    l->setAutoFillBackground(true);
    l->hide();
    c.widget = l;
    place(c);
    l->raise();  // above the maps and every declared control
    return true;
}

void WindowImpl::destroyControls(int first, int last) {
    if (first > last) std::swap(first, last);
    for (auto it = controls_.lower_bound(first); it != controls_.end() && it->first <= last;) {
        if (entered_ == it->first) entered_ = 0;
        delete it->second.widget;
        it = controls_.erase(it);
    }
}

}  // namespace lafrance::gui
