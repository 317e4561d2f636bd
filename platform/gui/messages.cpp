// The program's message box and its key alias.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

#include "gui.h"
#include "message.h"
#include "qt_text.h"

namespace lafrance::gui {

namespace {

std::function<void(QMessageBox&)> gObserver;

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Shows its text line for line: left to itself, the box word-wraps the text as
// soon as its longest line is wider than half the screen (or 500 pixels).
class LineForLineBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        // Measured once polished, with the font it shows; the box then makes room for it.
        // The label's measure rounds each line to whole pixels, its painting
        // does not: a character more keeps the longest line whole.
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setWordWrap(false);
            label->setMinimumWidth(label->sizeHint().width() + label->fontMetrics().averageCharWidth());
        }
        QMessageBox::showEvent(e);
    }
};

class MessageBoxSink final : public MessageSink {
public:
    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
        std::string lines(clip(text));
        for (char& c : lines)
            if (c == '|') c = '\n';
        Window* owner = Window::target();
        QPointer<QWidget> focus = QApplication::focusWidget();
        LineForLineBox box(iconOf(icon), toQString(clip(caption)), toQString(lines), QMessageBox::Ok,
                           owner ? owner->topLevel() : nullptr);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        if (gObserver) {
            // Runs inside the box's own loop, once it is on screen.
            QMetaObject::invokeMethod(
                &box, [&box] { gObserver(box); }, Qt::QueuedConnection);
        }
        box.exec();
        // The owner takes the input back, its focus where it was.
        if (owner && owner->topLevel()) owner->topLevel()->activateWindow();
        if (focus) focus->setFocus(Qt::OtherFocusReason);
    }
};

MessageBoxSink gSink;

// Takes Enter away before any window sees it and delivers Tab in its place.
class KeyAlias final : public QObject {
public:
    int from = 0, to = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (from != EnterKey || to != TabKey) return false;
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
        QKeyEvent tab(e->type(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), k->isAutoRepeat());
        QCoreApplication::sendEvent(receiver, &tab);
        return true;
    }
};

}  // namespace

void installMessageBox() { setMessageSink(&gSink); }

void setMessageObserver(std::function<void(QMessageBox&)> observer) { gObserver = std::move(observer); }

void SetKeyAlias(int key, int as) {
    static KeyAlias* alias = [] {
        auto* a = new KeyAlias;
        a->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(a);
        return a;
    }();
    alias->from = key;
    alias->to = as;
}

}  // namespace lafrance::gui
