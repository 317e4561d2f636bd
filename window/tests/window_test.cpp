// The window as it opens and closes: its frame, controls, pictures, tips,
// pointer shapes, and the keys.
#include <QAbstractButton>
#include <QLabel>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "layout.h"
#include "program.h"

namespace lafrance::test {
namespace {
namespace c = control;

// Sizes are given in units that depend on the font, so the expected pixels are computed from the
// window's own units, and the test holds on a machine with other fonts.
TEST(Window, OpensAtItsSizeInUnitsOfItsFont) {
    Program p;
    p.run({[&] {
        const gui::WindowUnits& u = p.window().units();
        // With a unit of zero the size checks below could compare zero with zero and pass.
        ASSERT_GT(u.a, 0);
        ASSERT_GT(u.h, 0);
        QWidget* top = p.window().topLevel();
        EXPECT_EQ(top->windowTitle(), QStringLiteral("La France"));
        EXPECT_FALSE(top->windowIcon().isNull());
        // The client area has no number of its own; it is reached as the parent of a control that
        // lies in it.
        QWidget* client = p.window().widget(c::IMAGE1)->parentWidget();
        EXPECT_EQ(client->size(), QSize(u.toPixelsX(426), u.toPixelsY(326)));
        // The user cannot resize it.
        EXPECT_EQ(top->minimumSize(), top->maximumSize());
        for (int map : {c::kDeptMap, c::kRegionMap})
            EXPECT_EQ(p.window().widget(map)->size(), QSize(u.toPixelsX(202), u.toPixelsY(169))) << map;
        auto* status = top->findChild<QStatusBar*>();
        ASSERT_NE(status, nullptr);
        EXPECT_GE(status->geometry().top(), client->geometry().bottom());
        auto* message = status->findChild<QLabel*>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), QStringLiteral("Sélection dynamique de la souris sur les cartes ..."));
    }});
}

// Width and height are converted by themselves, not as the difference of two converted edges,
// which rounding could make a pixel larger or smaller.
TEST(Window, EveryZoneStandsWhereItsRowPutsIt) {
    Program p;
    p.run({[&] {
        const gui::WindowUnits& u = p.window().units();
        int count = 0;
        for (const ZoneRow& z : zones()) {
            QWidget* w = p.window().widget(z.control);
            ASSERT_NE(w, nullptr) << z.control;
            EXPECT_EQ(w->geometry(), QRect(u.toPixelsX(z.x), u.toPixelsY(z.y), u.toPixelsX(z.w), u.toPixelsY(z.h)))
                << z.control;
            // Without tracking, Qt reports moves only while a button is held down, and coming into
            // a zone would go unnoticed.
            EXPECT_TRUE(w->hasMouseTracking()) << z.control;  // it reports the pointer
            ++count;
        }
        // 93 département zones, as counted in the zone tests, and 22 region zones.
        EXPECT_EQ(count, 115);
        // The pointer over a map reaches the zone, not the picture above it.
        QWidget* client = p.window().widget(c::IMAGE1)->parentWidget();
        // childAt() returns the topmost child at a point, so this fails if a picture is raised
        // over the zones. One zone, Finistère's, stands for the rest.
        EXPECT_EQ(client->childAt(p.window().widget(61)->geometry().center()), p.window().widget(61));
    }});
}

// The three icon buttons carry no text, so the tip is the one place where their words appear.
TEST(Window, ButtonsShowTheirIconsAndTheirWordsAsTips) {
    Program p;
    p.run({[&] {
        struct Tip {
            int control;
            QString tip;
        };
        for (const Tip& t :
             {Tip{c::AIDE, "Aide"}, Tip{c::BUTTON2, "Quitter"},
              Tip{c::ENREGISTREMENT, "Enregistrement d'un commentaire"},
              Tip{c::REGIONWEB2, "le site de Perrond Dusanvre"}, Tip{c::REGIONWEB, "Le site d'Ambrosel Valquin"},
              Tip{c::REGIONMAIL, QStringLiteral("Message à l'auteur")}}) {
            EXPECT_EQ(p.window().widget(t.control)->toolTip(), t.tip) << t.control;
        }
        for (int b : {c::AIDE, c::BUTTON2, c::ENREGISTREMENT}) {
            auto* button = static_cast<QAbstractButton*>(p.window().widget(b));
            EXPECT_TRUE(button->text().isEmpty()) << b;
            EXPECT_FALSE(button->icon().isNull()) << b;
        }
        EXPECT_EQ(p.shown(c::CHERCHE), QStringLiteral("Rechercher"));
        EXPECT_EQ(p.shown(c::SOUNDBUTTON), QStringLiteral("Ecouter..."));
        EXPECT_EQ(p.shown(c::PROMPT7), QString::fromUtf8(regionsPageAddress().data(), regionsPageAddress().size()));
        EXPECT_TRUE(p.shown(c::PROMPT7).endsWith("/axl/europe/france_regions.htm"));
        EXPECT_EQ(p.shown(c::PROMPT5), QStringLiteral("auteur@lafrance.example"));
    }});
}

// cursor() on its own also returns a shape inherited from the parent; WA_SetCursor tells whether
// the widget has one of its own. The second web link has a tip like the others but no hand.
TEST(Window, TheHandShowsOverThreeLinksOnly) {
    Program p;
    p.run({[&] {
        for (int r : {c::ABOUT, c::REGIONWEB, c::REGIONMAIL}) {
            QWidget* w = p.window().widget(r);
            EXPECT_TRUE(w->testAttribute(Qt::WA_SetCursor)) << r;
            EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor) << r;
            EXPECT_EQ(w->cursor().hotSpot(), QPoint(6, 1)) << r;
        }
        EXPECT_FALSE(p.window().widget(c::REGIONWEB2)->testAttribute(Qt::WA_SetCursor));
        EXPECT_FALSE(p.window().widget(61)->testAttribute(Qt::WA_SetCursor));
    }});
}

// With no steps, the first idle turn already clicks the arrow button. closedByProgram turns false
// only when run() has to close the window itself.
TEST(Window, TheArrowButtonEndsTheProgramAndTheCatalogueEmpties) {
    Program p;
    p.run({});
    EXPECT_TRUE(p.closedByProgram);
    // Once run() returns there is no window, so the helpers that go through window() must not be
    // called here.
    EXPECT_EQ(gui::Window::target(), nullptr);
    EXPECT_EQ(DEPTS.count(), 0);
}

TEST(Window, TheCloseBoxEndsItTheSameWay) {
    Program p;
    // The step closes the window itself, so the loop ends before run() gets to its click on the
    // arrow button.
    p.run({[&] { p.window().topLevel()->close(); }});
    EXPECT_EQ(gui::Window::target(), nullptr);
    EXPECT_EQ(DEPTS.count(), 0);
}

// Two presses of Enter, two moves: sound button to check box, check box to help button. Return and
// the keypad's Enter are different keys in Qt, so both are tried.
TEST(Window, EnterActsAsTabOutsideTheSearchBoxAndPressesNothing) {
    Program p;
    p.run({
        [&] { p.click(c::SOUNDBUTTON); },
        [&] {
            // The click that gave the button the focus also played a sound; forget it before
            // testing Enter.
            p.sounds.clear();
            p.key(Qt::Key_Return);
        },
        [&] {
            EXPECT_EQ(p.focusedControl(), c::SON_AUTO);
            p.key(Qt::Key_Enter);  // the keypad's
        },
        [&] {
            EXPECT_EQ(p.focusedControl(), c::AIDE);
            EXPECT_TRUE(p.sounds.empty());
            // Enter passed over the check box without toggling it.
            EXPECT_EQ(p.procedure().SON_AUTO, 0);
        },
    });
}

TEST(Window, TheFocusGoesThroughTheControlsInDeclarationOrder) {
    Program p;
    // Lives outside the steps, which capture it by reference, so that it can be compared once the
    // window is gone.
    std::vector<int> seen;
    std::vector<std::function<void()>> steps{[&] { p.click(c::ZONEENTREE); }};
    for (int i = 0; i < 8; ++i)
        steps.push_back([&] {
            // Reads the focus first, then moves on: eight readings, starting with the clicked
            // search box. Where the last Tab leads is not looked at.
            seen.push_back(p.focusedControl());
            // From the search box, Tab completes it first: an empty search and its boxes.
            p.key(Qt::Key_Tab);
        });
    p.run(steps);
    EXPECT_EQ(seen, (std::vector<int>{c::ZONEENTREE, c::CHERCHE, c::SOUNDBUTTON, c::SON_AUTO, c::AIDE, c::BUTTON2,
                                      c::ENREGISTREMENT, c::VORQUELIMAND}));
}

}  // namespace
}  // namespace lafrance::test
