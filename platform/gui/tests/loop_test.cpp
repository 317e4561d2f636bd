// The runtime's window and its ACCEPT loop on a small window of their own,
// driven by real input on the offscreen platform.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "gui.h"
#include "message.h"

namespace lafrance::gui {
namespace {

using Seen = std::pair<int, int>;  // event, control

// The rows are open to the tests, which change them directly and then call the listener
// themselves: nothing here notices a change.
class Rows final : public ListSource {
public:
    std::vector<std::pair<std::string, std::string>> rows{{"1", "one"}, {"2", "two"}, {"3", "three"}};
    int rowCount() const override { return static_cast<int>(rows.size()); }
    std::string fieldText(int row, int field) const override {
        // Rows are numbered from 1, so row 1 is rows[0]. A field other than 1 gives the second
        // text.
        const auto& r = rows[static_cast<std::size_t>(row - 1)];
        return field == 1 ? r.first : r.second;
    }
    void setChangeListener(std::function<void()> f) override { listener = std::move(f); }
    std::function<void()> listener;
};

// Numbering starts at 1, which leaves 0 free for events that belong to no control, such as the
// closing of the window.
enum : int { kEntry = 1, kButton, kZoneA, kZoneB, kPlain, kList, kShown, kQuit, kCheck };

// clang-format off
constexpr ControlDesc kControls[] = {
    {.number = kEntry, .useName = "?ENTRY", .kind = ControlKind::Entry, .picture = "s10", .x = 0, .y = 0, .w = 40,
     .h = 10, .bound = true},
    {.number = kButton, .kind = ControlKind::Button, .text = "B", .x = 50, .y = 0, .w = 30, .h = 12},
    {.number = kZoneA, .kind = ControlKind::Region, .x = 0, .y = 20, .w = 20, .h = 20, .attrs = kImm},
    {.number = kZoneB, .kind = ControlKind::Region, .x = 18, .y = 20, .w = 20, .h = 20, .attrs = kImm},
    {.number = kPlain, .kind = ControlKind::Region, .x = 50, .y = 20, .w = 20, .h = 20},
    {.number = kList, .useName = "?LIST", .kind = ControlKind::List, .x = 0, .y = 50, .w = 100, .h = 60,
     .bound = true, .format = "20R(1)|M~Num~L#1#30C~Name~?#2#"},
    {.number = kShown, .useName = "?SHOWN", .kind = ControlKind::String, .picture = "s5", .x = 110, .y = 0, .w = 40,
     .h = 10, .bound = true},
    {.number = kQuit, .kind = ControlKind::Button, .text = "Q", .x = 110, .y = 20, .w = 30, .h = 12,
     .std = kStdClose},
    {.number = kCheck, .useName = "?CHECK", .kind = ControlKind::Check, .text = "C", .x = 110, .y = 40, .w = 30,
     .h = 12, .bound = true},
};
// clang-format on

constexpr WindowDesc kDesc{
    .title = "T", .w = 160, .h = 120, .font = {.face = "DejaVu Sans", .points = 8}, .controls = kControls};

// Runs a scripted user against a real window. Each test passes its steps to run, which performs
// one at each call of the idle hook and records the events that the loop delivers in between.
// onPass plays the part of the program's own code in the body of the loop.
class Loop : public ::testing::Test {
protected:
    // The variables and rows stand before the window bound to them: members are destroyed in
    // reverse order, so they outlive it.
    FixedText<10> entry;
    FixedText<10> shownText;
    std::uint8_t check = 0;
    Rows rows;
    // Not in declaration order: each finds its control by name.
    Window w{kDesc, {bind("?CHECK", check), bind("?ENTRY", entry), bind("?SHOWN", shownText), bind("?LIST", rows)}};
    std::vector<Seen> seen;           // every event but the pointer's moves and focus
    bool everything = false;          // focus and moves too
    std::function<PassEnd()> onPass;  // the body of a pass, after it is recorded

    // When the steps are used up, the next three calls of the hook ask the window to close. A
    // program may refuse once, as a test here does, but a fourth call records a failure and closes
    // the window directly, so that the test cannot hang.
    void run(std::vector<std::function<void()>> steps) {
        std::size_t next = 0;
        int after = 0;
        setIdleHook([&] {
            if (next < steps.size()) steps[next++]();
            else if (after++ < 3) w.topLevel()->close();
            else {
                ADD_FAILURE() << "the window would not close";
                w.close();
            }
        });
        w.open();
        while (w.acceptLoopBegin()) {
            // Pointer moves and focus changes are left out unless a test asks for them, as they
            // would clutter the expected lists.
            if (everything || (w.event() != EVENT::MouseMove && w.event() != EVENT::Selected))
                seen.push_back({w.event(), w.field()});
            // The event is recorded before onPass runs. What onPass returns decides whether the
            // event's default action follows.
            w.acceptLoopNext(onPass ? onPass() : PassEnd::Normal);
        }
        w.close();
        // The hook refers to the locals of this function, so it must be removed before they go.
        setIdleHook({});
        // A window that closed too early would leave steps undone, and their checks would be
        // silently missing.
        EXPECT_EQ(next, steps.size());
    }

    QWindow* handle() { return w.topLevel()->windowHandle(); }
    QPoint at(int x, int y) {
        // Control positions are relative to the area that holds the controls, while the mouse
        // functions take window coordinates. The entry's parent is that area.
        QWidget* client = w.widget(kEntry)->parentWidget();
        return client->mapTo(w.topLevel(), QPoint(w.units().toPixelsX(x), w.units().toPixelsY(y)));
    }
    void move(int x, int y) { QTest::mouseMove(handle(), at(x, y)); }
    void click(int control, Qt::MouseButton b = Qt::LeftButton) {
        QWidget* c = w.widget(control);
        QTest::mouseClick(handle(), b, Qt::NoModifier, c->mapTo(w.topLevel(), c->rect().center()));
    }
    // Mostly used to drop the CloseWindow event that the end of run causes.
    std::vector<Seen> without(int event) const {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.first != event) out.push_back(s);
        return out;
    }
};

constexpr int In = EVENT::MouseIn, Out = EVENT::MouseOut, Acc = EVENT::Accepted, Up = EVENT::MouseUp,
              Close = EVENT::CloseWindow;

TEST_F(Loop, PointerLeavesTheOldZoneBeforeEnteringTheNext) {
    // Zone A spans x from 0 to 20 and zone B from 18 to 38. So 19 lies in both, 25 and 30 only in
    // B, and 45 in neither.
    run({
        [&] { move(5, 30); },   // into A
        [&] { move(10, 32); },  // about inside A
        [&] { move(19, 30); },  // the strip where A and B overlap: still one zone
        [&] { move(30, 30); },  // into B
        [&] { move(45, 30); },  // off both
        [&] { move(25, 25); },  // into B again
        [&] {
            QEvent leave(QEvent::Leave);  // the pointer goes to the desktop
            // Delivered before the call returns, so the event can live on the stack.
            QCoreApplication::sendEvent(handle(), &leave);
        },
    });
    const std::vector<Seen> zones = without(Close);
    // In and out of A, then twice in and out of B, make six. The overlap may add more, so the
    // checks below avoid an exact list; the one at size minus 2 relies on this minimum.
    ASSERT_GE(zones.size(), 6u);
    // Whichever of the two counts in the overlap, the order holds.
    EXPECT_EQ(zones.front(), Seen(In, kZoneA));
    // The zone the pointer is in, or 0 for none. An entry is right only from 0, and an exit only
    // from the zone last entered.
    int entered = 0;
    for (const Seen& s : zones) {
        if (s.first == In) {
            EXPECT_EQ(entered, 0) << "entered " << s.second << " while in " << entered;
            entered = s.second;
        } else if (s.first == Out) {
            EXPECT_EQ(entered, s.second);
            entered = 0;
        }
    }
    EXPECT_EQ(entered, 0);  // left at the end
    EXPECT_EQ(zones[zones.size() - 2], Seen(In, kZoneB));
    EXPECT_EQ(zones.back(), Seen(Out, kZoneB));
}

TEST_F(Loop, EveryRegionReportsAPressOfAnyButtonOnlyImmReportsThePointer) {
    run({
        [&] { click(kPlain, Qt::LeftButton); },
        [&] { click(kPlain, Qt::RightButton); },
        [&] { click(kPlain, Qt::MiddleButton); },
        [&] {
            QWidget* c = w.widget(kPlain);
            // Qt's simulated double click sends a press, a release, a second press and a second
            // release.
            QTest::mouseDClick(handle(), Qt::LeftButton, Qt::NoModifier, c->mapTo(w.topLevel(), c->rect().center()));
        },
        [&] { move(90, 90); },
        [&] { click(kZoneA); },
    });
    // Three single clicks and the two presses of the double click make five. The releases do not
    // show, as this region lacks kImm.
    std::vector<Seen> expected(5, Seen(Acc, kPlain));  // a double click is two presses
    // With kImm, one click gives three events: the pointer arrives, the button goes down, the
    // button comes up.
    expected.push_back({In, kZoneA});
    expected.push_back({Acc, kZoneA});
    expected.push_back({Up, kZoneA});
    const std::vector<Seen> got = without(Close);
    // The pointer's trip back to the list's area leaves A at the end.
    ASSERT_GE(got.size(), expected.size());
    // Only the beginning is compared, since more events may follow the click.
    EXPECT_EQ(std::vector<Seen>(got.begin(), got.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(Loop, APostedEventComesAfterThoseAlreadyWaiting) {
    onPass = [&] {
        // Both clicks are made in one step, so the press on the plain region is already waiting
        // when the button's pass posts its event. The posted one must come third.
        if (w.event() == Acc && w.field() == kButton) w.postEvent(Acc, kShown);
        return PassEnd::Normal;
    };
    run({[&] {
        click(kButton);
        click(kPlain);
    }});
    EXPECT_EQ(without(Close), (std::vector<Seen>{{Acc, kButton}, {Acc, kPlain}, {Acc, kShown}}));
}

TEST_F(Loop, SkippingTheDefaultActionKeepsTheWindowOpen) {
    int closes = 0;
    // The counter moves only on a close event. The first is refused and the second accepted.
    onPass = [&] { return w.event() == Close && ++closes == 1 ? PassEnd::SkipDefaultAction : PassEnd::Normal; };
    run({
        [&] { w.topLevel()->close(); }, [&] { EXPECT_TRUE(w.topLevel()->isVisible()); },
        [&] { click(kQuit); },  // the standard action closes as the close box does
    });
    EXPECT_EQ(closes, 2);
    // The quit button appears as a close event with control 0, without an Accepted event of its
    // own.
    EXPECT_EQ(seen, (std::vector<Seen>{{Close, 0}, {Close, 0}}));
}

TEST_F(Loop, BoundControlsShowTheirVariablesAfterEachPass) {
    onPass = [&] {
        if (w.event() == Acc && w.field() == kButton) {
            shownText = "abcdefghij";
            entry = "set";
        }
        return PassEnd::Normal;
    };
    // Kept outside the steps because the second step sets it and the third uses it.
    QLineEdit* edit = nullptr;
    run({
        [&] { click(kButton); },
        [&] {
            edit = static_cast<QLineEdit*>(w.widget(kEntry));
            auto* label = static_cast<QLabel*>(w.widget(kShown));
            EXPECT_EQ(label->text(), QStringLiteral("abcde"));  // through its picture
            EXPECT_EQ(edit->text(), QStringLiteral("set"));
            click(kEntry);
            QTest::keyClick(handle(), Qt::Key_End);
            QTest::keyClicks(w.widget(kEntry), "xy");
            click(kPlain);  // a pass that changes nothing: the typing stays
        },
        [&] {
            EXPECT_EQ(edit->text(), QStringLiteral("setxy"));
            // What was typed is still only in the widget: the entry has not been completed, so the
            // variable keeps its old value.
            EXPECT_EQ(entry, std::string_view("set"));
            w.displayControls(0, 0);  // shown again on demand: the variable wins
            EXPECT_EQ(edit->text(), QStringLiteral("set"));
        },
    });
}

TEST_F(Loop, EnterCompletesTheEntryAsTab) {
    SetKeyAlias(EnterKey, TabKey);
    run({
        [&] {
            click(kEntry);
            QTest::keyClicks(w.widget(kEntry), "29");
            // With the alias set, Return acts as Tab: it stores the text, reports the entry as
            // accepted and moves the focus to the button, the next control.
            QTest::keyClick(handle(), Qt::Key_Return);
        },
        [&] {
            EXPECT_EQ(entry, std::string_view("29"));
            EXPECT_EQ(QApplication::focusWidget(), w.widget(kButton));
        },
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], Seen(Acc, kEntry));
}

TEST_F(Loop, ACheckBoxStoresItsStateBeforeReportingIt) {
    std::vector<int> atAccept;
    onPass = [&] {
        // Reads the variable inside the pass. Starting from 0, two clicks must show 1 and then 0;
        // storing after the report would show the old values.
        if (w.event() == Acc && w.field() == kCheck) atAccept.push_back(check);
        return PassEnd::Normal;
    };
    run({[&] { click(kCheck); }, [&] { click(kCheck); }});
    EXPECT_EQ(atAccept, (std::vector<int>{1, 0}));
}

TEST_F(Loop, TheListFollowsItsFormat) {
    run({[&] {
        auto* view = static_cast<QTreeView*>(w.widget(kList));
        QAbstractItemModel* m = view->model();
        // A failed ASSERT leaves only this step, so run still closes the window.
        ASSERT_EQ(m->columnCount(), 2);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Num"));
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
        // The stored alignment may carry vertical flags too. The mask keeps the horizontal part
        // for the comparison.
        const auto align = [](const QVariant& v) { return v.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask; };
        // In the first column the header is left, from the L after its title, while the cells are
        // right, from 20R.
        EXPECT_EQ(align(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole)), Qt::AlignLeft);
        EXPECT_EQ(align(m->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole)), Qt::AlignHCenter);
        EXPECT_EQ(align(m->index(0, 0).data(Qt::TextAlignmentRole)), Qt::AlignRight);
        // The model counts rows from 0 and the source from 1, so index 2 shows row 3.
        EXPECT_EQ(m->index(2, 0).data().toString(), QStringLiteral("3"));
        EXPECT_EQ(m->index(2, 1).data().toString(), QStringLiteral("three"));
        EXPECT_EQ(view->header()->sectionSize(0), w.units().toPixelsX(20));
        // The M in the first column's format lets the user drag its width.
        EXPECT_EQ(view->header()->sectionResizeMode(0), QHeaderView::Interactive);
        EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);  // no VScroll here
    }});
}

TEST_F(Loop, SelectingARowFromCodeRaisesNoEvent) {
    // Focus events must be recorded here, or the test could not show that selecting from code
    // raises none.
    everything = true;
    run({
        [&] {
            w.selectRow(kList, 3);
            EXPECT_EQ(w.getChoice(kList), 3);
            EXPECT_EQ(QApplication::focusWidget(), w.widget(kList));
        },
        [&] {
            // The rows change: the list follows, its choice keeps its number.
            rows.rows.insert(rows.rows.begin(), {"0", "zero"});
            // Stands for the source announcing its change. Now there are four rows, and choice 3,
            // at index 2 of the view, has gone from "three" to "two".
            rows.listener();
            auto* view = static_cast<QTreeView*>(w.widget(kList));
            EXPECT_EQ(view->model()->rowCount(), 4);
            EXPECT_EQ(view->selectionModel()->selectedRows().value(0).row(), 2);
            EXPECT_EQ(w.getChoice(kList), 3);
        },
        [&] { QTest::keyClick(handle(), 'o'); },  // the locator on Name: from row 4 round to "one"
        [&] { EXPECT_EQ(w.getChoice(kList), 2); },
    });
    // Only the user's key made a choice; the focus the code gave raised nothing.
    EXPECT_EQ(without(Close), (std::vector<Seen>{{EVENT::NewSelection, kList}}));
}

TEST_F(Loop, FocusFromTheUsersHandIsReported) {
    everything = true;
    run({[&] { click(kButton); }, [&] { click(kEntry); }, [&] { QTest::keyClick(handle(), Qt::Key_Tab); }});
    // The button gets the focus before it reports its press. The entry reports Accepted when Tab
    // leaves it, even with nothing typed, and only then does the button get the focus.
    EXPECT_EQ(without(Close), (std::vector<Seen>{{EVENT::Selected, kButton},
                                                 {Acc, kButton},
                                                 {EVENT::Selected, kEntry},
                                                 {Acc, kEntry},
                                                 {EVENT::Selected, kButton}}));
}

TEST_F(Loop, TextControlsCreatedAtRunTimeAndDestroyedByRange) {
    run({[&] {
        EXPECT_TRUE(w.createControl(501, ControlKind::String, 0));
        EXPECT_TRUE(w.createControl(503, ControlKind::String, 0));
        // A number already taken is refused, whether by a control made at run time or by one of
        // the description, as on the next line.
        EXPECT_FALSE(w.createControl(501, ControlKind::String, 0));  // in use
        EXPECT_FALSE(w.createControl(kButton, ControlKind::String, 0));
        EXPECT_FALSE(w.createControl(504, ControlKind::Button, 0));
        EXPECT_FALSE(w.createControl(505, ControlKind::String, 7));
        EXPECT_FALSE(w.widget(501)->isVisible());  // created hidden
        w.setText(501, "12  ");
        // The spaces at the end of the text are not kept.
        EXPECT_EQ(w.text(501), "12");
        w.setPosition(501, 40, 16);
        w.show(501);
        EXPECT_TRUE(w.widget(501)->isVisible());
        EXPECT_EQ(w.widget(501)->pos(), QPoint(w.units().toPixelsX(40), w.units().toPixelsY(16)));
        EXPECT_EQ(w.widget(501)->size(), w.widget(501)->sizeHint());  // sized to its text
        // Clicks pass through the text to whatever lies beneath it.
        EXPECT_TRUE(w.widget(501)->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The bounds are accepted in either order and gaps are skipped. The check box, number 9,
        // is outside the range and stays.
        w.destroyControls(503, 501);  // swapped; 502 has no control
        EXPECT_FALSE(w.exists(501));
        EXPECT_FALSE(w.exists(503));
        EXPECT_TRUE(w.exists(kCheck));
    }});
}

TEST_F(Loop, AMessageBoxIsModalOwnedAndGivesTheFocusBack) {
    installMessageBox();
    // Copies of what the test needs, taken while the box is on screen and compared after the
    // window has closed.
    struct Shown {
        QString text, caption;
        QMessageBox::Icon icon;
        int buttons;
        bool modal, owned;
    };
    std::vector<Shown> boxes;
    setMessageObserver([&](QMessageBox& b) {
        boxes.push_back({b.text(), b.windowTitle(), b.icon(), static_cast<int>(b.buttons().size()),
                         b.isModal() && b.isVisible(), b.parentWidget() == w.topLevel()});
        // defaultButton and button return different pointer types, so the first is cast to the
        // common base.
        EXPECT_EQ(static_cast<QAbstractButton*>(b.defaultButton()), b.button(QMessageBox::Ok));
        // Presses Ok from within the observer, since a modal box would otherwise wait for a user.
        QTest::mouseClick(b.button(QMessageBox::Ok), Qt::LeftButton);
    });
    onPass = [&] {
        if (w.event() == Acc && w.field() == kButton) {
            // Two messages in one pass: the second box may come only after the first is answered.
            ShowMessage("  a|b  ||c   ", "cap  ", MessageIcon::Question);
            ShowMessage("x", "y", MessageIcon::Exclamation);
        }
        return PassEnd::Normal;
    };
    run({
        [&] { click(kButton); },
        [&] { EXPECT_EQ(QApplication::focusWidget(), w.widget(kButton)); },
    });
    // The observer refers to the local list of boxes, so it is taken away before the test ends.
    setMessageObserver({});
    ASSERT_EQ(boxes.size(), 2u);
    // Each bar becomes a line break, so two in a row leave an empty line. Spaces at the very end
    // are cut, but those at the start and before a bar stay.
    EXPECT_EQ(boxes[0].text, QStringLiteral("  a\nb  \n\nc"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("cap"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[0].buttons, 1);
    EXPECT_TRUE(boxes[0].modal);
    EXPECT_TRUE(boxes[0].owned);
    EXPECT_EQ(boxes[1].icon, QMessageBox::Warning);
}

}  // namespace
}  // namespace lafrance::gui
