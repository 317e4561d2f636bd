/*
 * Starts the real program inside the test process and plays its user. The idle hook set by run()
 * hands out one step whenever the loop has nothing to do; a step sends mouse and key events to the
 * top-level window, and Qt finds the widget. Sounds and message boxes come back through two global
 * hooks set by the constructor, which fill the lists that tests read. The input and reading
 * helpers go through the open window, so they belong inside steps, not before or after run().
 */
#include "program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextLayout>
#include <QTreeView>
#include <gtest/gtest.h>

#include "catalogue.h"
#include "layout.h"
#include "qt_text.h"

namespace lafrance::test {

namespace {
// record() is a plain function with no object of its own, so it finds the live Program here. Keep
// one Program at a time: a second would take over the recording, and its destructor would end it
// for both.
Program* gProgram = nullptr;

// Copies the name into a std::string at once, so the entry stays right when the caller's buffer is
// refilled by a later lookup.
int record(const char* soundName, unsigned flags) {
    if (gProgram) gProgram->sounds.push_back({soundName, flags});
    return 1;
}

// Each line of the label's text broken where a word wrap at the label's width
// breaks it: a line too long for the label counts twice, wrapped or cut.
int linesShown(const QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    int lines = 0;
    for (const QString& paragraph : label->text().split('\n')) {
        QTextLayout layout(paragraph, label->font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it must be set before the next
            // createLine(), which goes on from where this line ends.
            line.setLineWidth(label->contentsRect().width());
            ++lines;
        }
        layout.endLayout();
    }
    // The label is tall enough for them all.
    EXPECT_GE(label->contentsRect().height(), lines * QFontMetrics(label->font()).lineSpacing() - 1);
    return lines;
}
}  // namespace

QString q(std::string_view cp1252) { return toQString(cp1252); }

// The hooks are set here and not in run(), so a test that calls PLAYSOUND without opening a window
// is recorded too.
Program::Program() {
    gProgram = this;
    setSoundPlayer(&record);
    gui::setMessageObserver([this](QMessageBox& box) {
        // Taken before the box is closed: visibility and the label's layout mean something only
        // while it is up.
        boxes.push_back({box.text(), box.windowTitle(), box.icon(), box.isModal() && box.isVisible(),
                         gui::Window::target() && box.parentWidget() == gui::Window::target()->topLevel(),
                         linesShown(box)});
        // Closed as the user does: the OK button.
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        // A modal box left open would hold up the steps that follow, so one without an OK button
        // is rejected.
        if (ok) QTest::mouseClick(ok, Qt::LeftButton);
        else box.reject();
    });
}

// The observer captured this, so it must go before the object does.
Program::~Program() {
    gui::setIdleHook({});
    gui::setMessageObserver({});
    setSoundPlayer(nullptr);
    gProgram = nullptr;
}

// The hook captures the counters and the steps by reference and must not outlive this call.
void Program::run(std::vector<std::function<void()>> steps) {
    std::size_t next = 0;
    int idleAfterEnd = 0;
    gui::setIdleHook([&] {
        if (next < steps.size()) {
            // The index moves on before the step runs, so a hook entered again from inside a step
            // takes the following step, not the same one.
            steps[next++]();
            return;
        }
        // The first idle turn after the last step clicks the button, the second and third wait for
        // the window to close, and the fourth reports a failure and closes it directly, so that a
        // broken button cannot hang the run.
        if (idleAfterEnd++ == 0) {
            click(control::kQuitButton);
        } else if (idleAfterEnd > 3) {
            ADD_FAILURE() << "the arrow button did not close the window";
            closedByProgram = false;
            gui::setIdleHook({});
            window().topLevel()->close();
        }
    });
    // Blocks until the window has closed; the steps all run within this call.
    _main(&SHOWQUEUE);
    gui::setIdleHook({});
    // Without this, a step that closed the window early would let the test pass with its later
    // checks never run.
    EXPECT_EQ(next, steps.size()) << "the window closed before every step ran";
}

gui::Window& Program::window() { return *gui::Window::target(); }
MainWindowProcedure& Program::procedure() { return *MainWindowProcedure::running(); }

QWindow* Program::handle() { return window().topLevel()->windowHandle(); }

void Program::type(const QString& text) {
    // One event for each code point, so a character outside the BMP arrives whole, as two UTF-16
    // units in one text.
    for (const uint c : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        QTest::sendKeyEvent(QTest::Click, handle(), Qt::Key_unknown, one, Qt::NoModifier);
    }
}

void Program::key(Qt::Key k, Qt::KeyboardModifiers m) { QTest::keyClick(handle(), k, m); }

QPoint Program::middleOf(int control) {
    QWidget* w = window().widget(control);
    EXPECT_NE(w, nullptr) << "control " << control;
    return w ? w->mapTo(window().topLevel(), w->rect().center()) : QPoint();
}

void Program::click(int control, Qt::MouseButton b) {
    QTest::mouseClick(handle(), b, Qt::NoModifier, middleOf(control));
}

void Program::clickRow(int row) {
    auto* list = static_cast<QTreeView*>(window().widget(control::VORQUELIMAND));
    const QModelIndex index = list->model()->index(row - 1, 1);
    // A row outside the viewport has a rectangle outside it too, and the click would miss; so
    // scroll first, then ask for the place.
    list->scrollTo(index);
    const QPoint at = list->viewport()->mapTo(window().topLevel(), list->visualRect(index).center());
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, at);
}

void Program::moveToUnits(int x, int y) {
    const gui::WindowUnits& u = window().units();
    QWidget* client = window().widget(control::kDeptMap)->parentWidget();
    const QPoint at = client->mapTo(window().topLevel(), QPoint(u.toPixelsX(x), u.toPixelsY(y)));
    QTest::mouseMove(handle(), at);
}

void Program::pointAt(int zone) {
    const ZoneRow* z = zoneOf(zone);
    ASSERT_NE(z, nullptr) << "zone " << zone;
    moveToUnits(z->x + z->w / 2, z->y + z->h / 2);
}

void Program::moveOver(int control) { QTest::mouseMove(handle(), middleOf(control)); }

void Program::doubleClick(int control, Qt::MouseButton b) {
    QTest::mouseDClick(handle(), b, Qt::NoModifier, middleOf(control));
}

void Program::leaveWindow() {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(handle(), &leave);
}

void Program::search(const QString& text) {
    click(control::ZONEENTREE);
    key(Qt::Key_A, Qt::ControlModifier);  // what was there goes
    key(Qt::Key_Backspace);
    type(text);
    key(Qt::Key_Return);
}

// A missing control, or one of another kind, gives an empty text, the same as a control that shows
// nothing.
QString Program::shown(int control) {
    QWidget* w = window().widget(control);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

int Program::highlightedRow() {
    auto* list = static_cast<QTreeView*>(window().widget(control::VORQUELIMAND));
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

// The focus may sit on a widget inside a control, hence the ancestor test. The lowest matching
// number wins.
int Program::focusedControl() {
    QWidget* f = QApplication::focusWidget();
    for (int c = 1; c <= control::kLastRegionZone; ++c) {
        QWidget* w = window().widget(c);
        if (w && (w == f || w->isAncestorOf(f))) return c;
    }
    return 0;
}

QPoint Program::unitsPos(int control) {
    QWidget* w = window().widget(control);
    const gui::WindowUnits& u = window().units();
    // Back from pixels: the unit whose pixel place is the widget's.
    int x = 0, y = 0;
    while (u.toPixelsX(x) < w->x()) ++x;
    while (u.toPixelsY(y) < w->y()) ++y;
    // The loop stops at the first unit that reaches the widget; a widget lying between two units
    // is caught here.
    EXPECT_EQ(u.toPixelsX(x), w->x());
    EXPECT_EQ(u.toPixelsY(y), w->y());
    return {x, y};
}

}  // namespace lafrance::test
