#include "controls.h"

#include <QLoggingCategory>
#include <array>
#include <utility>

#include "ascii.h"
#include "pictures.h"
#include "qt_text.h"
#include "window_impl.h"

namespace lafrance::gui {

namespace {

// The runtime's own warnings: faults of a window's description.
Q_LOGGING_CATEGORY(lcGui, "lafrance.gui")

void colour(QWidget* w, const FontDesc& f, QPalette::ColorRole role) {
    if (f.color == kDefaultColor) return;
    QPalette p = w->palette();
    p.setColor(role, QColor::fromRgb(static_cast<QRgb>(f.color)));
    w->setPalette(p);
}

// The widget each adapter built; the adapter is the only one that knows its type.
template <class W>
W& widgetOf(const Control& c) {
    return *static_cast<W*>(c.widget);
}

// GROUP: a frame with its caption.
class GroupAdapter final : public ControlAdapter {
public:
    void build(const BuildContext& ctx, const ControlDesc& d, Control& c) const override {
        auto* g = new GroupFrame(ctx.parent, toQString(d.text), d.attrs & kBoxed);
        g->setFont(ctx.font);
        colour(g, d.font, QPalette::WindowText);
        c.widget = g;
    }
    void showText(Control& c) const override { widgetOf<GroupFrame>(c).setCaption(toQString(c.text)); }
};

// STRING and PROMPT: a text; a bound one shows its variable through its display picture.
class TextAdapter final : public ControlAdapter {
public:
    void build(const BuildContext& ctx, const ControlDesc& d, Control& c) const override {
        auto* l = new TextLabel(ctx.parent);
        l->setFont(ctx.font);
        l->setAutoFillBackground(!(d.attrs & kTrn));
        colour(l, d.font, QPalette::WindowText);
        if (!c.bound) l->setText(toQString(clip(d.text)));
        c.widget = l;
    }
    void showText(Control& c) const override { widgetOf<TextLabel>(c).setText(toQString(c.text)); }
    void showValue(Control& c) const override {
        if (c.binding.kind != Binding::Kind::Text) return;
        std::string pic = "@";
        if (c.desc) pic += c.desc->picture;
        const std::string_view value(c.binding.text, c.binding.size);
        widgetOf<TextLabel>(c).setText(toQString(applyPicture(value, pic)));
    }
};

// ENTRY: a one-line edit, as long as its picture allows ("s50": 50 characters).
class EntryAdapter final : public ControlAdapter {
public:
    void build(const BuildContext& ctx, const ControlDesc& d, Control& c) const override {
        int limit = 0;
        for (char ch : d.picture)
            if (ascii::isDigit(ch)) limit = limit * 10 + (ch - '0');
        auto* e = new EntryEdit(ctx.parent, limit > 0 ? limit : 32767);
        e->setFont(ctx.font);
        colour(e, d.font, QPalette::Text);
        WindowImpl* w = &ctx.window;
        const int n = c.number;
        e->onLeave = [w, n, e] { w->storeText(n, fromQString(e->text())); };
        // Completing the entry stores its text and reports it; the key
        // then moves the focus on as it does from any control.
        e->onComplete = [w, n, e](bool forward) {
            w->storeText(n, fromQString(e->text()));
            w->report(EVENT::Accepted, n);
            w->topLevel()->moveFocus(forward);
        };
        c.widget = e;
    }
    void showValue(Control& c) const override {
        if (c.binding.kind != Binding::Kind::Text) return;
        widgetOf<EntryEdit>(c).setText(toQString(clip(std::string_view(c.binding.text, c.binding.size))));
    }
};

// BUTTON: its text and icon; the close action takes the close box's road.
class ButtonAdapter final : public ControlAdapter {
public:
    void build(const BuildContext& ctx, const ControlDesc& d, Control& c) const override {
        auto* b = new FlatButton(ctx.parent, d.attrs & kLeft, d.attrs & kFlat);
        b->setFont(ctx.font);
        colour(b, d.font, QPalette::ButtonText);
        b->setText(toQString(clip(d.text)));
        if (!d.tip.empty()) b->setToolTip(toQString(clip(d.tip)));
        if (!d.icon.empty()) {
            const QImage img = loadPicture(d.icon, ctx.pictures);
            if (!img.isNull()) b->setIcon(QIcon(QPixmap::fromImage(img)));
            const int inner = ctx.units.toPixelsY(d.h) - 6;
            const int s = d.text.empty() ? iconSizeFor(ctx.units.toPixelsX(d.w) - 6, inner) : iconSizeFor(inner, inner);
            b->setIconSize(QSize(s, s));
        }
        WindowImpl* w = &ctx.window;
        const int n = c.number;
        const bool close = d.std == kStdClose;
        QObject::connect(b, &QAbstractButton::clicked, b, [w, n, close] {
            if (close) w->topLevel()->close();
            else w->report(EVENT::Accepted, n);
        });
        c.widget = b;
    }
    void showText(Control& c) const override { widgetOf<FlatButton>(c).setText(toQString(c.text)); }
};

// CHECK: a check box that stores its state in its byte before reporting it.
class CheckAdapter final : public ControlAdapter {
public:
    void build(const BuildContext& ctx, const ControlDesc& d, Control& c) const override {
        auto* b = new QCheckBox(ctx.parent);
        b->setFont(ctx.font);
        b->setAutoFillBackground(!(d.attrs & kTrn));
        colour(b, d.font, QPalette::WindowText);
        b->setText(displayLines(d.text));
        b->setFocusPolicy(Qt::StrongFocus);
        WindowImpl* w = &ctx.window;
        const int n = c.number;
        QObject::connect(b, &QCheckBox::clicked, b, [w, n](bool checked) {
            w->storeByte(n, checked ? 1 : 0);
            w->report(EVENT::Accepted, n);
        });
        c.widget = b;
    }
    void showText(Control& c) const override { widgetOf<QCheckBox>(c).setText(displayLines(c.text)); }
    void showValue(Control& c) const override {
        if (c.binding.kind == Binding::Kind::Byte) widgetOf<QCheckBox>(c).setChecked(*c.binding.byte != 0);
    }
};

// IMAGE: a picture, or an icon at the largest usual size that fits.
class ImageAdapter final : public ControlAdapter {
public:
    void build(const BuildContext& ctx, const ControlDesc& d, Control& c) const override {
        const bool icon = d.picture.size() > 4 && ascii::endsWithNoCase(d.picture, ".ico");
        const Picture::Fit fit = d.attrs & kCentered ? Picture::Fit::Center
                                 : d.attrs & kTiled  ? Picture::Fit::Tile
                                                     : Picture::Fit::Stretch;
        QPixmap pix;
        std::function<QPixmap()> reread;
        if (icon) {
            const QIcon ic = loadIcon(d.picture, ctx.pictures);
            const int s = iconSizeFor(ctx.units.toPixelsX(d.w), ctx.units.toPixelsY(d.h));
            if (!ic.isNull()) pix = ic.pixmap(QSize(s, s));
        } else {
            pix = QPixmap::fromImage(loadPicture(d.picture, ctx.pictures));
            // Built in, so read again at no risk should it be shown at another size.
            reread = [name = d.picture] { return QPixmap::fromImage(loadPicture(name)); };
        }
        if (c.w == kDefaultSize) c.w = 0;  // sized to the picture when placed
        c.widget = new Picture(ctx.parent, pix, fit, std::move(reread));
    }
    QSize naturalSize(const Control& c, const WindowUnits&) const override {
        return widgetOf<Picture>(c).pictureSize();
    }
    void placed(Control& c) const override { widgetOf<Picture>(c).scaleAhead(); }
};

// REGION: reports presses, and with Imm the pointer coming, moving and going.
class RegionAdapter final : public ControlAdapter {
public:
    void build(const BuildContext& ctx, const ControlDesc& d, Control& c) const override {
        auto* r = new RegionArea(ctx.parent, d.attrs & kImm);
        if (!d.cursor.empty())
            if (auto cur = loadCursor(d.cursor, ctx.pictures)) r->setCursor(*cur);
        WindowImpl* w = &ctx.window;
        const int n = c.number;
        r->onEvent = [w, n](int ev) { w->report(ev, n); };
        r->onEnter = [w, n] { w->enterRegion(n); };
        r->onLeave = [w, n] { w->leaveRegion(n); };
        c.widget = r;
    }
};

// LIST: the rows of its source through its column format.
class ListAdapter final : public ControlAdapter {
public:
    void build(const BuildContext& ctx, const ControlDesc& d, Control& c) const override {
        const ListFormat f = parseListFormat(d.format);
        // The columns read before the fault still show; the fault is the description's, said once.
        if (!f.error.empty())
            qCWarning(lcGui, "list %.*s (control %d): column format: %s", static_cast<int>(d.useName.size()),
                      d.useName.data(), d.number, f.error.c_str());
        c.columns = f.columns;
        ListSource* src = c.bound && c.binding.kind == Binding::Kind::List ? c.binding.list : nullptr;
        c.model = std::make_unique<ListModel>(nullptr, src, &c.columns);
        auto* l = new ListBox(ctx.parent, c.model.get(), &c.columns, ctx.units);
        l->setFont(ctx.font);
        l->setVerticalScrollBarPolicy(d.attrs & kVScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        l->setItemDelegate(new ColumnDelegate(l, &c.columns, &ctx.units));
        WindowImpl* w = &ctx.window;
        const int n = c.number;
        l->onUserSelection = [w, n] { w->report(EVENT::NewSelection, n); };
        if (src) src->setChangeListener([l] { l->reload(); });
        c.widget = l;
    }
    // The rows are read as painted: showing them again is painting again.
    void showValue(Control& c) const override { widgetOf<ListBox>(c).viewport()->update(); }
};

const GroupAdapter kGroup;
const TextAdapter kText;
const EntryAdapter kEntry;
const ButtonAdapter kButton;
const CheckAdapter kCheck;
const ImageAdapter kImage;
const RegionAdapter kRegion;
const ListAdapter kList;

const std::array<std::pair<ControlKind, const ControlAdapter*>, 9> kAdapters{{
    {ControlKind::Group, &kGroup},
    {ControlKind::Entry, &kEntry},
    {ControlKind::Button, &kButton},
    {ControlKind::Check, &kCheck},
    {ControlKind::String, &kText},
    {ControlKind::Prompt, &kText},
    {ControlKind::Image, &kImage},
    {ControlKind::Region, &kRegion},
    {ControlKind::List, &kList},
}};

}  // namespace

QSize ControlAdapter::naturalSize(const Control& c, const WindowUnits& units) const {
    const QSize hint = c.widget->sizeHint();
    return {c.w > 0 ? units.toPixelsX(c.w) : hint.width(), c.h > 0 ? units.toPixelsY(c.h) : hint.height()};
}

const ControlAdapter& adapterFor(ControlKind kind) {
    for (const auto& [k, adapter] : kAdapters)
        if (k == kind) return *adapter;
    // Every kind has its row: a kind without one is a fault of this table.
    qFatal("no adapter for control kind %d", static_cast<int>(kind));
}

}  // namespace lafrance::gui
