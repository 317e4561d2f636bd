// Our GUI runtime on Qt Widgets: a window built from its stored description,
// controls addressed by number and bound to the program's variables, and the
// ACCEPT loop that hands the program one event per pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "description.h"
#include "text.h"
#include "units.h"

class QWidget;
class QMessageBox;

namespace lafrance::gui {

// Event numbers.
namespace EVENT {
inline constexpr int Accepted = 1;
inline constexpr int NewSelection = 2;
inline constexpr int MouseIn = 11;
inline constexpr int MouseOut = 12;
inline constexpr int MouseMove = 13;
inline constexpr int MouseUp = 14;
inline constexpr int Selected = 0x101;  // a control got the focus from the user
inline constexpr int CloseWindow = 0x201;
}  // namespace EVENT

// How a pass of the loop ended: normally, and the runtime then carries out its
// default action for the event, or early with the default action skipped.
enum class PassEnd { Normal, SkipDefaultAction };

// The rows a list shows, read for display only.
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual int rowCount() const = 0;
    // Field `field` of row `row` (1-based, in the source's current order), as text.
    virtual std::string fieldText(int row, int field) const = 0;
    // The list calls `f` after every change of the rows or of their order.
    virtual void setChangeListener(std::function<void()> f) = 0;
};

// A variable bound to a control, named by the control's use name ("?ZONEENTREE").
struct Binding {
    enum class Kind { Text, Byte, List } kind = Kind::Text;
    std::string_view useName{};
    char* text = nullptr;  // a FixedText's characters
    std::size_t size = 0;
    std::uint8_t* byte = nullptr;
    ListSource* list = nullptr;
};
template <std::size_t N>
Binding bind(std::string_view useName, FixedText<N>& t) {
    return {Binding::Kind::Text, useName, t.data(), N, nullptr, nullptr};
}
inline Binding bind(std::string_view useName, std::uint8_t& b) {
    return {Binding::Kind::Byte, useName, nullptr, 0, &b, nullptr};
}
inline Binding bind(std::string_view useName, ListSource& l) {
    return {Binding::Kind::List, useName, nullptr, 0, nullptr, &l};
}

// A window's variables and its bound controls do not match: a programming
// error, thrown by Window::open with the control's use name in the message.
class BindingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class WindowImpl;
class PictureCache;

class Window {
public:
    // Declares the window: each variable is bound to the control of its use
    // name; every control the description marks bound takes exactly one.
    Window(const WindowDesc& desc, std::initializer_list<Binding> variables);
    Window(const WindowDesc& desc, std::span<const Binding> variables);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates and shows the window; the control operations act on it from then on.
    // The pictures the start-up work read ahead come from `pictures`; without
    // it, or for a picture it does not hold, each is read on the spot.
    // Throws BindingError, the window not opened, when a variable names no
    // bound control, two name the same one, or a bound control has none.
    void open(PictureCache* pictures = nullptr);
    // Destroys the window and all its controls.
    void close();
    bool isOpen() const;

    // The loop: AcceptLoopBegin waits for the next event and makes it current;
    // false once the window has closed. AcceptLoopNext ends the pass: its
    // default action unless skipped, then every bound control shows its variable.
    bool acceptLoopBegin();
    void acceptLoopNext(PassEnd end);

    int event() const;  // EVENT()
    int field() const;  // FIELD(): the control the event belongs to, 0 for the window

    // Queues an event for a control, handled after the events already waiting.
    void postEvent(int event, int control);

    // The 1-based number of a list's highlighted row; 0 when none.
    int getChoice(int control) const;
    // Every bound control from first to last (0, 0: all) shows its variable now.
    void displayControls(int first, int last);

    // Control properties. Texts are cp1252; their trailing spaces are dropped.
    void setText(int control, std::string_view text);
    void setXpos(int control, int x);
    void setYpos(int control, int y);
    void setPosition(int control, int x, int y);
    void setFontStyle(int control, int weight);
    void setTransparent(int control, bool on);
    void setTip(int control, std::string_view tip);
    void setBuffered(bool on);  // paint off-screen, then copy in one step: what Qt always does
    void show(int control);

    // A text control created at run time: hidden at 0,0 and sized to its text.
    // A number already in use, another kind or another parent creates nothing.
    bool createControl(int number, ControlKind kind, int parent);
    // Destroys every existing control from first to last (swapped when first > last).
    void destroyControls(int first, int last);

    // Gives the list the focus, highlights row n and scrolls it into view; n = 0
    // leaves the highlight. Raises no event.
    void selectRow(int control, int row);

    // What the user sees, for tests and for the program's own reading.
    bool exists(int control) const;
    std::string text(int control) const;  // cp1252, as set
    int xpos(int control) const;          // window units
    int ypos(int control) const;
    QWidget* widget(int control) const;  // nullptr for none
    QWidget* topLevel() const;
    const WindowUnits& units() const;

    // The window the control operations of code without a window of its own act
    // on: the one opened last and not yet closed.
    static Window* target();

private:
    std::unique_ptr<WindowImpl> d_;
};

// The program-wide key alias: from the call on, each press of `key` without
// Shift, Ctrl or Alt is taken away before any window sees it and `as` is
// delivered instead. Only Enter (13) as Tab (9) is known.
inline constexpr int EnterKey = 13;
inline constexpr int TabKey = 9;
void SetKeyAlias(int key, int as);

// Installs the modal message box as the program's way of showing a message:
// owned by the target window, "|" starts a new line, trailing blanks cut from
// the text and the caption, one icon and one OK button; the focus returns to the
// control that had it.
void installMessageBox();

// For tests: called once the box is shown, inside its modal loop; it can read
// the box and close it. nullptr removes it.
void setMessageObserver(std::function<void(QMessageBox&)> observer);

// For tests and benchmarks: called each time the loop has no event waiting,
// before it would wait for one. Whatever input it makes is handled next.
void setIdleHook(std::function<void()> hook);

}  // namespace lafrance::gui
