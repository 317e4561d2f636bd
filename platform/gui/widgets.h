// The widgets behind each kind of control. Internal to the runtime.
#pragma once

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "gui.h"
#include "list_format.h"

namespace lafrance::gui {

// The window's client area: the 3D face colour, and the wallpaper tiled over it.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {}
    void setWallpaper(QPixmap p) { wallpaper_ = std::move(p); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap wallpaper_;
};

// The top-level window: asking it to close reports the event instead.
class TopLevel : public QWidget {
public:
    std::function<bool()> onClose;  // true: let it close now
    void moveFocus(bool next) { focusNextPrevChild(next); }

protected:
    void closeEvent(QCloseEvent* e) override;
};

// A frame with its caption in the top edge; paints no background.
class GroupFrame : public QWidget {
public:
    GroupFrame(QWidget* parent, QString caption, bool boxed);
    void setCaption(QString caption) {
        caption_ = std::move(caption);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    bool boxed_;
};

// STRING and PROMPT: a text that lets the pointer through.
class TextLabel : public QLabel {
public:
    explicit TextLabel(QWidget* parent);
};

// IMAGE: a picture stretched to its frame, centred or tiled.
class Picture : public QWidget {
public:
    enum class Fit { Stretch, Center, Tile };
    // With `reread`, a stretched picture keeps only its copy at the widget's
    // size and reads the picture again for another size; without it, it keeps
    // the original as well.
    Picture(QWidget* parent, QPixmap pixmap, Fit fit, std::function<QPixmap()> reread = {});
    QSize pictureSize() const { return pictureSize_; }
    bool holdsOriginal() const { return !original_.isNull(); }
    // Starts stretching the picture to the widget's present size on a thread of
    // its own, while the rest of the window is built: the resize that showing
    // the widget brings then finds it done. Any other size is scaled on the spot.
    void scaleAhead();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    // The original, read again if it was dropped.
    const QPixmap& original();

    QPixmap original_;  // null once dropped
    QPixmap scaled_;
    QSize pictureSize_;
    Fit fit_;
    std::function<QPixmap()> reread_;
    std::future<QImage> ahead_;  // its end waits for the thread
    QSize aheadSize_;
};

// BUTTON: flat, its icon left of its text (or above it), or the icon alone.
class FlatButton : public QAbstractButton {
public:
    FlatButton(QWidget* parent, bool iconLeft, bool flat);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool iconLeft_;
    bool flat_;
};

// ENTRY: a one-line edit that Tab completes.
class EntryEdit : public QLineEdit {
public:
    EntryEdit(QWidget* parent, int limit);
    std::function<void(bool forward)> onComplete;  // Tab or Shift+Tab pressed in it
    std::function<void()> onLeave;                 // the focus moved to another control

protected:
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int limit_;
};

// REGION: an invisible rectangle reporting clicks and, with Imm, the pointer.
class RegionArea : public QWidget {
public:
    RegionArea(QWidget* parent, bool imm);
    std::function<void(int event)> onEvent;
    std::function<void()> onEnter, onLeave;

protected:
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    bool imm_;
};

// The rows of a list through its column format.
class ListModel : public QAbstractTableModel {
public:
    ListModel(QObject* parent, ListSource* source, const std::vector<ListColumn>* columns);
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void reload();
    std::string value(int row, int column) const;  // row 1-based, as shown, cp1252

private:
    ListSource* source_;
    const std::vector<ListColumn>* columns_;
};

// Paints a cell's value at its offset and the column's right line.
class ColumnDelegate : public QStyledItemDelegate {
public:
    ColumnDelegate(QObject* parent, const std::vector<ListColumn>* columns, const WindowUnits* units);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const std::vector<ListColumn>* columns_;
    const WindowUnits* units_;
};

// LIST: one line per row, a header line, the locator.
class ListBox : public QTreeView {
public:
    ListBox(QWidget* parent, ListModel* model, const std::vector<ListColumn>* columns, const WindowUnits& units);
    std::function<void()> onUserSelection;  // the user moved the highlight to another row
    int choice() const { return choice_; }
    void selectFromCode(int row);
    void reload();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void highlight(int row);
    ListModel* model_;
    int locator_ = -1;
    int choice_ = 0;
    bool fromCode_ = false;
};

// Tells when a control gets the focus from the user's hand: Tab or a click.
class FocusReporter : public QObject {
public:
    FocusReporter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void()> f_;
};

// A CR LF or a CR alone starts a new line on screen.
QString displayLines(std::string_view cp1252);

}  // namespace lafrance::gui
