// The window behind gui::Window: its controls, its bindings and its event
// queue. Internal to the runtime; its jobs live in files of their own:
// window_build.cpp builds and places the controls, bindings.cpp shows the bound
// variables and stores what the user typed, event_loop.cpp runs the queue and
// the ACCEPT loop.
#pragma once

#include <QFont>
#include <QPalette>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui.h"
#include "list_format.h"
#include "widgets.h"

class QEventLoop;

namespace lafrance::gui {

class PictureCache;

// What the runtime does for an event when its pass ends normally.
enum class DefaultAction { None, Close };

struct Control {
    int number = 0;
    ControlKind kind = ControlKind::Prompt;
    const ControlDesc* desc = nullptr;  // nullptr for a control created at run time
    QWidget* widget = nullptr;
    int x = 0, y = 0, w = kDefaultSize, h = kDefaultSize;
    std::string text;  // the text as set, cp1252
    Binding binding{};
    bool bound = false;
    std::string shown;                 // the variable's value as last shown or stored
    std::vector<ListColumn> columns;   // LIST
    std::unique_ptr<ListModel> model;  // LIST
};

class WindowImpl {
public:
    WindowImpl(Window* self, const WindowDesc& desc, std::span<const Binding> variables)
        : self_(self), desc_(desc), variables_(variables.begin(), variables.end()) {}
    ~WindowImpl() { destroy(); }

    // window_build.cpp
    void open(PictureCache* pictures);
    void destroy();
    bool createControl(int number, ControlKind kind, int parent);
    void destroyControls(int first, int last);
    void setText(Control& c, std::string_view text);
    void setPosition(Control& c, int x, int y);
    void setFontStyle(Control& c, int weight);
    void fitToText(Control& c);

    // bindings.cpp
    void display(int first, int last, bool force);
    // What the user typed into an entry, or checked, into its variable.
    void storeText(int control, std::string_view typed);
    void storeByte(int control, std::uint8_t value);

    // event_loop.cpp
    void report(int event, int control, DefaultAction def = DefaultAction::None);
    bool acceptLoopBegin();
    void acceptLoopNext(PassEnd end);
    void enterRegion(int number);
    void leaveRegion(int number);
    int event() const { return current_.event; }
    int field() const { return current_.control; }

    Control* find(int number) {
        auto it = controls_.find(number);
        return it == controls_.end() ? nullptr : &it->second;
    }
    const Control* find(int number) const {
        auto it = controls_.find(number);
        return it == controls_.end() ? nullptr : &it->second;
    }
    bool isOpen() const { return open_; }
    TopLevel* topLevel() const { return top_; }
    QWidget* client() const { return client_; }
    const WindowUnits& units() const { return units_; }

private:
    struct Pending {
        int event;
        int control;
        DefaultAction def;
    };

    void build(const ControlDesc& d, Control& c, PictureCache* pictures);
    // bindings.cpp: each variable by the number of its control; throws BindingError.
    std::map<int, Binding> bindingsByControl() const;
    void place(Control& c);
    QFont fontFor(const FontDesc& f) const;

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
};

// The window opened last and not yet closed (Window::target).
Window*& targetWindow();

}  // namespace lafrance::gui
