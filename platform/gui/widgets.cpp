/*
 * Draws the controls of a window and turns what the user does in them into calls to the callbacks
 * set on them. Most classes paint themselves with the palette's colours, so size, offset and
 * pressed look are worked out here. A Picture may have its stretched copy made on another thread
 * and collects it when its resize event comes. A ListBox shows rows that its ListModel fetches
 * from a ListSource, with ColumnDelegate drawing the cells; it keeps the chosen row number itself
 * and tells the user's choices from those made by code through one flag.
 */
#include "widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include "ascii.h"
#include "qt_text.h"
#include "startup.h"

namespace lafrance::gui {

// Carriage returns, alone or followed by a line feed, become one line feed, and a lone line feed
// stays: "A\r\nB\rC" gives "A\nB\nC". The work is done on the bytes, before they are turned into a
// QString.
QString displayLines(std::string_view cp) {
    std::string s;
    s.reserve(cp.size());
    for (std::size_t i = 0; i < cp.size(); ++i) {
        if (cp[i] == '\r') {
            s += '\n';
            if (i + 1 < cp.size() && cp[i + 1] == '\n') ++i;
        } else {
            s += cp[i];
        }
    }
    return toQString(s);
}

// Reports only focus that the user moved by Tab, Shift+Tab or the mouse. Focus set by code, as
// ListBox::selectFromCode does with OtherFocusReason, or regained with the window goes unreported.
// The event is not consumed, so the watched widget still handles it.
bool FocusReporter::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason) f_();
    }
    return QObject::eventFilter(watched, e);
}

// --- ClientArea, TopLevel ---------------------------------------------------

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The plain colour goes first, as it shows through transparent parts of the wallpaper.
    p.fillRect(rect(), palette().color(QPalette::Button));
    if (!wallpaper_.isNull()) p.drawTiledPixmap(rect(), wallpaper_);
}

// The callback decides: false keeps the window open. With no callback the window closes.
void TopLevel::closeEvent(QCloseEvent* e) {
    if (onClose && !onClose()) e->ignore();
    else e->accept();
}

// --- GroupFrame ---------------------------------------------------------------

GroupFrame::GroupFrame(QWidget* parent, QString caption, bool boxed)
    : QWidget(parent), caption_(std::move(caption)), boxed_(boxed) {
    // Clicks go through the frame to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupFrame::paintEvent(QPaintEvent*) {
    if (!boxed_) return;
    QPainter p(this);
    const QFontMetrics fm(font());
    // The top line runs at half the caption's height, so the caption sits across it.
    const int top = fm.height() / 2;
    const int capX = fm.averageCharWidth();
    // The text is centred in this width, so the 4 leaves 2 pixels free on either side.
    const int capW = caption_.isEmpty() ? 0 : fm.horizontalAdvance(caption_) + 4;
    // Two less than the size, so that the second line, drawn one pixel further, still falls on the
    // last pixel inside the widget.
    const int r = width() - 2, b = height() - 2;
    // Etched: a dark line with a light one beside it.
    const auto frame = [&](int d, const QColor& c) {
        p.setPen(c);
        p.drawLine(d, top + d, d, b + d);
        p.drawLine(d, b + d, r + d, b + d);
        p.drawLine(r + d, top + d, r + d, b + d);
        // The top edge is drawn in two pieces, leaving a gap for the caption.
        p.drawLine(d, top + d, capX - 2, top + d);
        p.drawLine(capX + capW, top + d, r + d, top + d);
    };
    frame(0, palette().color(QPalette::Dark));
    frame(1, palette().color(QPalette::Light));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(capX, 0, capW, fm.height()), Qt::AlignCenter, caption_);
}

// --- TextLabel ----------------------------------------------------------------

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without this, QLabel would guess the format and could take a text with tags in it for rich
    // text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

// --- Picture ------------------------------------------------------------------

Picture::Picture(QWidget* parent, QPixmap pixmap, Fit fit, std::function<QPixmap()> reread)
    : QWidget(parent),
      original_(std::move(pixmap)),
      pictureSize_(original_.size()),
      fit_(fit),
      reread_(std::move(reread)) {
    // The picture's size was noted while the original was held, so it stays known after the
    // original is dropped.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Starts the stretching for the present size on another thread; resizeEvent collects the result.
// Call it after the size is set and before the widget is shown, since a hidden widget gets its
// resize event on showing. It does nothing for the other fits, for a missing picture, when no
// scaling is needed or while a result is still waiting.
void Picture::scaleAhead() {
    if (fit_ != Fit::Stretch || original_.isNull() || original_.size() == size() || ahead_.valid()) return;
    aheadSize_ = size();
    // A QPixmap belongs to the GUI thread, so the other thread is given a QImage.
    QImage source = original_.toImage();
    // Able to read it again, it leaves the thread the only copy, gone once scaled.
    if (reread_) original_ = QPixmap();
    // Mutable allows the source to be moved into a local, which frees the pixels when the scaling
    // ends rather than when the function object goes.
    ahead_ = runAhead([source = std::move(source), target = aheadSize_]() mutable {
        const QImage image = std::move(source);
        return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    });
}

// Reads the picture again only if it was dropped and can be reread. The reference is to the
// member, so resizeEvent takes its copy before it clears that member.
const QPixmap& Picture::original() {
    if (original_.isNull() && reread_) original_ = reread_();
    return original_;
}

void Picture::resizeEvent(QResizeEvent*) {
    // Scaled once per size, not at every paint.
    if (fit_ == Fit::Stretch && !pictureSize_.isEmpty() && pictureSize_ != size()) {
        // The copy made ahead counts only for the size it was made for: prepared at 303 × 296 but
        // shown at 150 × 100, the picture is scaled here from its original.
        if (ahead_.valid() && aheadSize_ == size()) {
            scaled_ = QPixmap::fromImage(ahead_.get());
        } else {
            scaled_ = original().scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // The maps are the largest pictures: the copy shown is the one kept.
        if (reread_) original_ = QPixmap();
    } else {
        // No scaling is needed here, and the two pixmaps share their pixels, so holding both costs
        // no second copy.
        scaled_ = original();
    }
}

void Picture::paintEvent(QPaintEvent*) {
    if (scaled_.isNull()) return;
    QPainter p(this);
    switch (fit_) {
        case Fit::Stretch: p.drawPixmap(0, 0, scaled_); break;
        case Fit::Center:
            // A picture larger than the widget gets a negative offset and is cut off at the edges:
            // 32 wide in 13 gives -9.
            p.drawPixmap((width() - scaled_.width()) / 2, (height() - scaled_.height()) / 2, scaled_);
            break;
        case Fit::Tile: p.drawTiledPixmap(rect(), scaled_); break;
    }
}

// --- FlatButton ---------------------------------------------------------------

FlatButton::FlatButton(QWidget* parent, bool iconLeft, bool flat)
    : QAbstractButton(parent), iconLeft_(iconLeft), flat_(flat) {
    setFocusPolicy(Qt::StrongFocus);
}

QSize FlatButton::sizeHint() const {
    const QFontMetrics fm(font());
    const QSize ic = icon().isNull() ? QSize() : iconSize();
    const int tw = text().isEmpty() ? 0 : fm.horizontalAdvance(text());
    return {ic.width() + tw + 12, std::max(ic.height(), fm.height()) + 8};
}

// A pressed or checked button swaps its light and dark edges and moves its content by one pixel.
// The content is then laid out in one of four ways: icon alone, text alone, icon left of the text,
// or icon above it.
void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const bool down = isDown() || isChecked();
    p.fillRect(rect(), pal.color(QPalette::Button));
    // An outline one pixel wide covers one pixel more than its rectangle each way, so the
    // rectangle is made that much smaller.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (flat_) {
        p.setPen(pal.color(down ? QPalette::Shadow : QPalette::Dark));
        p.drawRect(r);
    } else {
        p.setPen(pal.color(down ? QPalette::Dark : QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(pal.color(down ? QPalette::Light : QPalette::Shadow));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    const int shift = down ? 1 : 0;
    const QRect inner = rect().adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
    const QPixmap pix =
        icon().isNull() ? QPixmap() : icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QString t = text();
    p.setPen(pal.color(QPalette::ButtonText));
    if (t.isEmpty()) {
        // QRect::center() rounds down for an even size: in 20 pixels from 0 it is 9, so an icon 10
        // wide would start at 4. The added 1 puts it at 5.
        if (!pix.isNull()) p.drawPixmap(inner.center() - QPoint(pix.width() / 2, pix.height() / 2) + QPoint(1, 1), pix);
    } else if (pix.isNull()) {
        p.drawText(inner, Qt::AlignCenter, t);
    } else if (iconLeft_) {
        const int y = inner.top() + (inner.height() - pix.height()) / 2;
        p.drawPixmap(inner.left() + 1, y, pix);
        p.drawText(inner.adjusted(pix.width() + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, t);
    } else {
        const QFontMetrics fm(font());
        // Icon and text line are centred as one block.
        const int total = pix.height() + fm.height();
        const int y = inner.top() + (inner.height() - total) / 2;
        p.drawPixmap(inner.left() + (inner.width() - pix.width()) / 2, y, pix);
        p.drawText(QRect(inner.left(), y + pix.height(), inner.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   t);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
    }
}

// --- EntryEdit ----------------------------------------------------------------

EntryEdit::EntryEdit(QWidget* parent, int limit) : QLineEdit(parent), limit_(limit) {
    setMaxLength(limit);
    // What cp1252 cannot hold shows as its replacement at once, so the box
    // never holds a text the program's variable could not.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Only the user's editing sends textEdited, so the setText below does not lead back here.
        const QString r = representable(t, limit_);
        if (r == t) return;
        // setText moves the cursor to the end, so its place is kept and put back, no further than
        // the new text reaches.
        const int cursor = cursorPosition();
        setText(r);
        setCursorPosition(std::min(cursor, static_cast<int>(r.size())));
    });
}

// Tab is caught here because QWidget::event would use it to move the focus before keyPressEvent
// saw it. onComplete gets true for going forward and false for Shift+Tab, and the focus stays put
// unless the callback moves it. With Ctrl or Alt held, the key takes the usual way.
bool EntryEdit::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (onComplete) onComplete(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QLineEdit::event(e);
}

void EntryEdit::focusOutEvent(QFocusEvent* e) {
    // A box or another window coming up does not take the text away.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason && onLeave) onLeave();
    QLineEdit::focusOutEvent(e);
}

// --- RegionArea ---------------------------------------------------------------

RegionArea::RegionArea(QWidget* parent, bool imm) : QWidget(parent), imm_(imm) {
    // With tracking on, moves arrive even while no button is held.
    setMouseTracking(imm);
    // A click on the region leaves the focus where it is.
    setFocusPolicy(Qt::NoFocus);
}

void RegionArea::enterEvent(QEnterEvent*) {
    if (imm_ && onEnter) onEnter();
}
void RegionArea::leaveEvent(QEvent*) {
    if (imm_ && onLeave) onLeave();
}
void RegionArea::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (onEvent) onEvent(EVENT::Accepted);
}
// Qt sends the second press of a quick pair as a double click in place of a press, so without this
// handler that click would be lost.
void RegionArea::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    if (onEvent) onEvent(EVENT::Accepted);
}
void RegionArea::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (imm_ && onEvent) onEvent(EVENT::MouseUp);
}
void RegionArea::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    if (imm_ && onEvent) onEvent(EVENT::MouseMove);
}

// --- ListModel, ColumnDelegate, ListBox -----------------------------------------

namespace {
// Decimal columns are aligned as right ones; the decimal points themselves are not lined up.
Qt::Alignment alignmentOf(Justify j) {
    switch (j) {
        case Justify::Left: return Qt::AlignLeft | Qt::AlignVCenter;
        case Justify::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        case Justify::Right:
        case Justify::Decimal: return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

// Source and columns are kept as pointers, so both must outlive the model. A null source means no
// rows, but the columns are used without a check.
ListModel::ListModel(QObject* parent, ListSource* source, const std::vector<ListColumn>* columns)
    : QAbstractTableModel(parent), source_(source), columns_(columns) {}

int ListModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, which keeps the tree view a flat list.
    return parent.isValid() || source_ == nullptr ? 0 : source_->rowCount();
}
int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_->size());
}

// Rows count from 1 and columns from 0. The source is not checked here, so ask only for rows
// within rowCount.
std::string ListModel::value(int row, int column) const {
    const ListColumn& c = (*columns_)[static_cast<std::size_t>(column)];
    return applyPicture(source_->fieldText(row, c.field), c.picture);
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return toQString(value(index.row() + 1, index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf((*columns_)[static_cast<std::size_t>(index.column())].justify));
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_->size())) return {};
    const ListColumn& c = (*columns_)[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return toQString(c.header);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(c.headerJustify));
    return {};
}

// A reset makes the views forget their current row and selection as well; ListBox::reload puts the
// highlight back.
void ListModel::reload() {
    beginResetModel();
    endResetModel();
}

ColumnDelegate::ColumnDelegate(QObject* parent, const std::vector<ListColumn>* columns, const WindowUnits* units)
    : QStyledItemDelegate(parent), columns_(columns), units_(units) {}

// The style draws background and selection with the text removed, then the text is drawn here,
// since the style knows nothing of the column's offset.
void ColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    const ListColumn& c = (*columns_)[static_cast<std::size_t>(index.column())];
    const int off = units_->toPixelsX(c.offset);
    QRect r = opt.rect;
    // The offset counts from the edge the text is aligned to, so right-aligned columns lose it on
    // the right.
    if (c.justify == Justify::Right || c.justify == Justify::Decimal) r.adjust(0, 0, -off, 0);
    else r.adjust(off, 0, 0, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    // The view goes on to other cells with the same painter, so the pen must be put back.
    painter->save();
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(r, static_cast<int>(alignmentOf(c.justify)), text);
    if (c.rightLine) {
        painter->setPen(opt.palette.color(QPalette::Mid));
        painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
    }
    painter->restore();
}

ListBox::ListBox(QWidget* parent, ListModel* model, const std::vector<ListColumn>* columns, const WindowUnits& units)
    : QTreeView(parent), model_(model) {
    // The model comes first: the header has no sections to size until it is set.
    setModel(model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    QHeaderView* h = header();
    h->setSectionsMovable(false);
    h->setStretchLastSection(true);
    h->setMinimumSectionSize(4);
    for (std::size_t i = 0; i < columns->size(); ++i) {
        const ListColumn& c = (*columns)[i];
        const int section = static_cast<int>(i);
        h->setSectionResizeMode(section, c.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        h->resizeSection(section, units.toPixelsX(c.width));
        // The first locator column wins; a negative number means there is none.
        if (c.locator && locator_ < 0) locator_ = section;
    }
}

// Rows count from 1, and one out of range changes nothing. The choice is not set here:
// selectionChanged records and reports it unless fromCode_ is set.
void ListBox::highlight(int row) {
    if (row < 1 || row > model_->rowCount({})) return;
    setCurrentIndex(model_->index(row - 1, 0));
}

// The flag keeps selectionChanged from reporting this as the user's doing, so the choice has to be
// set here by hand. A row out of range, such as 0, only takes the focus.
void ListBox::selectFromCode(int row) {
    fromCode_ = true;
    setFocus(Qt::OtherFocusReason);
    if (row >= 1 && row <= model_->rowCount({})) {
        highlight(row);
        choice_ = row;
        scrollTo(model_->index(row - 1, 0));
    }
    fromCode_ = false;
}

void ListBox::reload() {
    // The highlight stays on the same row number, as the list's choice does.
    fromCode_ = true;
    // The reset clears the selection. A choice of 5 in a list now 3 rows long becomes 0, none,
    // while a choice of 2 is highlighted again.
    model_->reload();
    if (choice_ > model_->rowCount({})) choice_ = 0;
    if (choice_ > 0) highlight(choice_);
    fromCode_ = false;
}

// Records and reports a new choice by the user. An emptied selection keeps the old choice, and the
// row already chosen is not reported again. The choice is stored before the callback runs, so that
// the callback finds the new row.
void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    if (fromCode_) return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    const int row = rows.first().row() + 1;
    if (row == choice_) return;
    choice_ = row;
    if (onUserSelection) onUserSelection();
}

void ListBox::focusInEvent(QFocusEvent* e) {
    // Taking the focus moves no highlight (the item view would put its cursor on
    // the first row).
    QAbstractScrollArea::focusInEvent(e);
    // The chosen row may look different with the focus, so it is painted anew.
    viewport()->update();
}

// A typed character moves to the next row whose locator text starts with it, whatever the case of
// ASCII letters. Control characters such as Enter, and keys without text such as the arrows, go to
// the tree view, as do characters when no column is a locator.
void ListBox::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (!t.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const std::string typed = fromQString(t);
        const auto c = static_cast<unsigned char>(typed[0]);
        if (c == ' ') return;  // a blank selects nothing
        if (c > ' ' && c != 0x7F && locator_ >= 0) {
            const int n = model_->rowCount({});
            for (int k = 0; k < n; ++k) {
                // With 5 rows and row 4 chosen the order is 5, 1, 2, 3, 4, so typing the same
                // letter again steps through its rows. With nothing chosen it starts at row 1.
                const int row = (choice_ + k) % n + 1;  // from the row after the chosen one, wrapping
                const std::string v = model_->value(row, locator_);
                if (!v.empty() && ascii::toUpper(v[0]) == ascii::toUpper(static_cast<char>(c))) {
                    // fromCode_ is not set here, so a new row is reported as the user's choice.
                    highlight(row);
                    scrollTo(model_->index(row - 1, 0));
                    break;
                }
            }
            // The key is used up even without a match, which keeps the view's own keyboard search
            // out.
            return;
        }
    }
    QTreeView::keyPressEvent(e);
}

}  // namespace lafrance::gui
