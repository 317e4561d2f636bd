// The main window's procedure and the routines that draw on its maps and play
// the comments.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "deptqt.h"
#include "gui.h"
#include "text.h"

namespace lafrance {

// What the last link handed to the shell, and the shell's result as decimal
// text; empty (DISPLAYCMD 0) until a link is opened.
extern NulTerminatedText<256> OPERATION, ASSOCFILE, PARAM, FOLDER, RETURNCODE;
extern std::int32_t DISPLAYCMD;

// Opens the main window, runs its event loop and returns when it has closed.
void SHOWQUEUE();

// The pictures the start-up work reads ahead for the main window, which it
// takes when it opens; nullptr (the default): each is read on the spot.
void setStartupPictures(gui::PictureCache* pictures);

// Creates one number label per département of the region, from control 501
// on, leaves the table in ORDER sequence and the buffer on the region's last
// département met; returns 500 plus the number of labels.
std::int32_t SHOWREGDEPTS(std::string PASSEDREGION, DeptQueue& PASSEDQUEUE);
// Removes the labels 501 to DYNCTRL.
void HIDEREGDEPTS(std::int32_t DYNCTRL);

// Starts the comment named by WAVEFILE without waiting; a blank path plays nothing.
void PLAYSOUND(const NulTerminatedText<256>& WAVEFILE);

// The player PLAYSOUND hands its path to, with the flags: the platform's
// sndPlaySoundA unless a test puts a recorder in its place (nullptr restores it).
using SoundPlayer = int (*)(const char* soundName, unsigned flags);
void setSoundPlayer(SoundPlayer player);

// The rows of DEPTS as the list shows them: never through the buffer.
class DeptsList final : public gui::ListSource {
public:
    int rowCount() const override;
    std::string fieldText(int row, int field) const override;
    void setChangeListener(std::function<void()> f) override;
};

// SHOWQUEUE's data and its loop, one object per call.
class MainWindowProcedure {
public:
    MainWindowProcedure();
    ~MainWindowProcedure();

    // Set-up, in its order, up to the loop.
    void setUp();
    // One pass of the loop body for the current event.
    gui::PassEnd pass();
    // The loop, until the window has closed.
    void run();
    // After the loop: release the routine's data and close the window.
    void finish();

    void REFRESHSCREEN();

    // The procedure's data, bound in this order (with the catalogue's fields).
    FixedText<50> ZONEENTREE;
    FixedText<30> RESULTAT;
    std::uint8_t SON_AUTO = 0;
    std::int32_t DYNCTRL = 0;
    gui::Window& WINDOW() { return *window_; }

    // The one running, while it runs; nullptr otherwise.
    static MainWindowProcedure* running();

private:
    struct RefreshData {
        std::int32_t FIRSTHYPHEN = 0;
        std::int32_t SECONDHYPHEN = 0;
        std::int32_t CHARPOS = 0;
    };

    void eventStage();
    void pointerIn(int field);
    void pointerOut();
    gui::PassEnd controlStage();
    void search();
    void listChoice();
    void sonAutoText();
    void openLink(std::string_view address);

    DeptsList list_;
    std::optional<gui::Window> window_;
    std::unique_ptr<RefreshData> refresh_;
};

}  // namespace lafrance
