// Variables are bound to controls by use name; a window whose variables and
// bound controls do not match refuses to open and names the control.
#include <gtest/gtest.h>

#include <QWidget>

#include "gui.h"

namespace lafrance::gui {
namespace {

// clang-format off
constexpr ControlDesc kControls[] = {
    {.number = 1, .useName = "?ENTRY", .kind = ControlKind::Entry, .picture = "s10", .w = 40, .h = 10, .bound = true},
    {.number = 2, .useName = "?BUTTON", .kind = ControlKind::Button, .text = "B", .x = 50, .w = 30, .h = 12},
    {.number = 3, .useName = "?SHOWN", .kind = ControlKind::String, .picture = "s5", .y = 20, .w = 40, .h = 10,
     .bound = true},
};
// clang-format on
constexpr WindowDesc kDesc{
    .title = "T", .w = 100, .h = 40, .font = {.face = "DejaVu Sans", .points = 8}, .controls = kControls};

// One case for the suite: what goes wrong, the names to bind, and the name to look for in the
// error text.
struct Mismatch {
    const char* what;
    std::vector<const char*> names;  // each bound to a text of its own, in this order
    const char* named;               // the control the message must name
};
// GoogleTest finds this by argument lookup and prints the case's description instead of the raw
// bytes of the struct.
void PrintTo(const Mismatch& m, std::ostream* os) { *os << m.what; }

class Bindings : public ::testing::TestWithParam<Mismatch> {};

TEST_P(Bindings, AMismatchStopsTheOpeningAndNamesTheControl) {
    // Sized once, before the first bind, so the texts do not move in memory while the bindings are
    // in use.
    std::vector<FixedText<10>> texts(GetParam().names.size());
    std::vector<Binding> bindings;
    for (std::size_t i = 0; i < texts.size(); ++i) bindings.push_back(bind(GetParam().names[i], texts[i]));
    Window w(kDesc, std::span<const Binding>(bindings));
    try {
        w.open();
        // Records the failure without returning, so the checks below still run.
        ADD_FAILURE() << "opened";
    } catch (const BindingError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
    }
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.topLevel(), nullptr);
    // An opening that failed must not leave the window as the current target.
    EXPECT_EQ(Window::target(), nullptr);
}

// Only ?ENTRY and ?SHOWN are declared as bound. With ?ENTRY alone given, ?SHOWN is therefore the
// one left without a variable. With ?entry, the name that matches no control is reported rather
// than the ?ENTRY left over.
INSTANTIATE_TEST_SUITE_P(Cases, Bindings,
                         ::testing::Values(Mismatch{"unknown name", {"?ENTRY", "?NOSUCH", "?SHOWN"}, "?NOSUCH"},
                                           Mismatch{
                                               "a control that takes none", {"?ENTRY", "?SHOWN", "?BUTTON"}, "?BUTTON"},
                                           Mismatch{"doubled name", {"?ENTRY", "?SHOWN", "?ENTRY"}, "?ENTRY"},
                                           Mismatch{"missing name", {"?ENTRY"}, "?SHOWN"},
                                           Mismatch{"case differs", {"?entry", "?SHOWN"}, "?entry"}));

TEST(Bindings, EachVariableGoesToTheControlOfItsNameWhateverTheOrder) {
    FixedText<10> entry, shown;
    entry = "typed";
    shown = "result";
    // Bound in the reverse of the controls' order, so matching by position would swap the two
    // texts.
    Window w(kDesc, {bind("?SHOWN", shown), bind("?ENTRY", entry)});
    w.open();
    ASSERT_TRUE(w.isOpen());
    // No ACCEPT loop runs here, so the variables are brought to the widgets by hand before they
    // are read.
    w.displayControls(0, 0);
    EXPECT_EQ(w.widget(1)->property("text").toString(), QStringLiteral("typed"));
    EXPECT_EQ(w.widget(3)->property("text").toString(), QStringLiteral("resul"));  // through its picture
    w.close();
}

}  // namespace
}  // namespace lafrance::gui
