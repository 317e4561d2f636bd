// Runs the whole program in-process (catalogue, main window, ACCEPT loop) and
// drives it with real input: each step runs when the loop waits for the user.
#pragma once

// Mouse input through the window system, so that Qt computes enter, leave and
// the widget under the pointer as for a real pointer.
#define QTEST_QPA_MOUSE_HANDLING
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gui.h"
#include "showqueue.h"

// Failures print the text, not its bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace lafrance::test {

struct Box {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
    bool modal;
    bool ownedByWindow;
    int linesShown;  // as its label lays its text out at the label's width
};

struct Played {
    std::string path;  // the bytes handed over, up to the NUL
    unsigned flags;
};

class Program {
public:
    Program();
    ~Program();

    // Runs _main with the window procedure. The steps run one after the other
    // whenever the loop has no event waiting; after the last, the window is
    // closed with the arrow button.
    void run(std::vector<std::function<void()>> steps);

    gui::Window& window();
    MainWindowProcedure& procedure();

    // Input, as the user gives it.
    void type(const QString& text);  // keys to the control with the focus
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    void click(int control, Qt::MouseButton b = Qt::LeftButton);
    void clickRow(int row);          // 1-based, scrolled into view first
    void moveToUnits(int x, int y);  // the pointer to a place of the client area
    void pointAt(int zone);          // the pointer to the middle of a zone's rectangle
    void moveOver(int control);      // the pointer to the middle of a control
    void doubleClick(int control, Qt::MouseButton b = Qt::LeftButton);
    void leaveWindow();                // the pointer goes to the desktop
    void search(const QString& text);  // click in the box, type, Enter

    // What the user sees.
    QString shown(int control);    // the text the control shows
    int highlightedRow();          // the list's highlighted row, 0 for none
    int focusedControl();          // 0 when none of the window's has it
    QPoint unitsPos(int control);  // the control's place in window units, from its pixels

    std::vector<Box> boxes;
    std::vector<Played> sounds;
    bool closedByProgram = true;

private:
    QWindow* handle();
    QPoint middleOf(int control);  // in the top-level window's pixels
};

// A cp1252 text as the toolkit shows it.
QString q(std::string_view cp1252);

}  // namespace lafrance::test
