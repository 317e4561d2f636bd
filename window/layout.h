// The main window as stored data: the window, its own controls 1 to 33, the
// hot zones 34 to 148 over the two maps, and the addresses its links show.
#pragma once

#include <span>
#include <string_view>

#include "cp1252.h"
#include "gui.h"

namespace lafrance {

// Control numbers, in declaration order.
namespace control {
inline constexpr int GROUP3 = 1, ZONEENTREE = 2, CHERCHE = 3, SOUNDBUTTON = 4, RESULTAT = 5, SON_AUTO = 6, IMAGE6 = 7,
                     PROMPT7 = 8, REGIONWEB2 = 9, IMAGE5 = 10, ABOUT = 11, IMAGE4 = 12, IMAGE3 = 13, PROMPT2 = 14,
                     PROMPT1 = 15, DEPTS_PREFECTURE = 16, REGIONWEB = 17, PROMPT6 = 18, REGIONMAIL = 19, PROMPT5 = 20,
                     AIDE = 21, BUTTON2 = 22, ENREGISTREMENT = 23, PROMPT4 = 24, PROMPT3 = 25, VORQUELIMAND = 26,
                     DEPTS_REGIONS = 27, SCR_DEPTNUM = 28, SCR_REGION1 = 29, SCR_REGION2 = 30, SCR_REGION3 = 31,
                     IMAGE2 = 32, IMAGE1 = 33;
// Readable names beside the declaration's own.
inline constexpr int kSearchGroup = GROUP3, kQuitButton = BUTTON2, kDeptMap = IMAGE1, kRegionMap = IMAGE2,
                     kAboutIcon = IMAGE5, kMailIcon = IMAGE3, kRegionCaption = PROMPT2, kPrefectureCaption = PROMPT1,
                     kDeptsTitle = PROMPT3, kRegionsTitle = PROMPT4;
// The département zones, then the region zones.
inline constexpr int kFirstDeptZone = 34, kLastDeptZone = 126, kFirstRegionZone = 127, kLastRegionZone = 148;
// Labels created at run time take their numbers from here on.
inline constexpr int kFirstRunTimeLabel = 501;
}  // namespace control

// The use names of the controls bound to the procedure's variables.
namespace useName {
inline constexpr std::string_view ZONEENTREE = "?ZONEENTREE", RESULTAT = "?RESULTAT", SON_AUTO = "?SON_AUTO",
                                  DEPTS_PREFECTURE = "?DEPTS:PREFECTURE", VORQUELIMAND = "?VORQUELIMAND",
                                  DEPTS_REGIONS = "?DEPTS:REGIONS";
}  // namespace useName

// A hot zone: its control number, use name, the value it stands for (a number
// text or a region text) and its rectangle in window units.
struct ZoneRow {
    int control;
    cp1252::Text<40> useName;
    cp1252::Text<30> value;
    int x, y, w, h;
};
std::span<const ZoneRow> zones();
// The zone with that control number; nullptr for any other control.
const ZoneRow* zoneOf(int control);

// The window "P3$WINDOW" of the description "vorquelimand$vorquelimand".
const gui::WindowDesc& mainWindow();

// The addresses the links show and open (cp1252).
std::string_view regionsPageAddress();  // the regions page
std::string_view valquinSiteAddress();  // Ambrosel Valquin's site
std::string_view authorMailAddress();   // the author's mail address alone
std::string_view authorMailLink();      // the mail link, with display name and subject

}  // namespace lafrance
