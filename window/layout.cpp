/*
 * Builds the main window's description at compile time and gives out references to it. A
 * hand-written table of 33 controls and an included table of zones are joined into kControls,
 * which kMainWindow carries to the code that opens the window. The zone table stays available
 * beside it, because the value a zone stands for is not copied into its control. Position and
 * number are tied: control n sits at index n - 1, and zoneOf uses the same order to reach a row
 * without a search. Static assertions stop the build when an edit to a table breaks this.
 */
#include "layout.h"

#include <array>

#include "cp_literal.h"

namespace lafrance {

namespace {

using gui::ControlDesc;
using gui::ControlKind;
using gui::FontDesc;
using gui::kDefaultSize;
namespace c = control;
namespace use = useName;

// The author's mail address; the mail link is built from it below.
constexpr std::string_view kAuthorMail = "auteur@lafrance.example";

// "mailto:", the display name (the address's local part), "<address>", a blank, the subject.
constexpr auto kMailLink = [] {
    // A fixed buffer with its used length, because a string with heap storage could not remain in
    // a constexpr variable. The bytes start as zeros, and length is both the count so far and the
    // next place to write.
    struct Link {
        std::array<char, 96> bytes{};
        std::size_t length = 0;
        constexpr void add(std::string_view s) {
            // No bound is tested here: the lambda runs during compilation, so writing past the 96
            // bytes is a build error and not a run-time overrun.
            for (char ch : s) bytes[length++] = ch;
        }
    } link;
    // With the present address the pieces take 7 + 6 + 1 + 23 + 17 = 54 of the 96 bytes. A longer
    // address counts in full once, and its local part a second time.
    link.add("mailto:");
    // Without an '@', find gives npos and substr keeps the whole text as the display name.
    link.add(kAuthorMail.substr(0, kAuthorMail.find('@')));
    link.add("<");
    link.add(kAuthorMail);
    link.add("> ?Subject=France");
    return link;
}();

// Both the text of PROMPT7 and the address opened by a click on REGIONWEB2, the region laid over
// it, so what is shown and what is opened cannot drift apart.
constexpr std::string_view kRegionsPage = "http://dusanvre.example/axl/europe/france_regions.htm";
// Shared in the same way by PROMPT6 and the region REGIONWEB.
constexpr std::string_view kValquinSite = "http://valquin.example/";

// In the fonts below, a field left out keeps FontDesc's default: kWindowFont is all defaults, and
// kLink changes just the colour and the underline.
constexpr int kBold = gui::kWeightBold;
constexpr FontDesc kWindowFont{};
constexpr FontDesc kLink{.color = 0x0000FF, .underline = true};
constexpr FontDesc kTitle{.points = 10, .underline = true};
constexpr FontDesc kMarker{.points = 8, .color = 0x000000, .weight = kBold};
constexpr FontDesc kRegionLine{.points = 8, .color = 0xFF0000, .weight = kBold};

// Controls 1 to 33 in declaration order, one a row, laid out by hand as a table.
// clang-format off
constexpr std::array<ControlDesc, 33> kOwnControls = {{
    {.number = c::GROUP3, .useName = "?GROUP3", .kind = ControlKind::Group, .text = cp<"Département :">(),
     .x = 216, .y = 196, .w = 159, .h = 69, .font = {.color = 0x8000FF, .weight = kBold},
     .attrs = gui::kBoxed | gui::kTrn},
    {.number = c::ZONEENTREE, .useName = use::ZONEENTREE, .kind = ControlKind::Entry, .picture = "s50",
     .x = 224, .y = 209, .w = 97, .h = 10, .font = kWindowFont, .bound = true},
    {.number = c::CHERCHE, .useName = "?CHERCHE", .kind = ControlKind::Button, .text = "Rechercher",
     .x = 224, .y = 224, .w = 83, .h = 19, .font = {.color = 0xFF0000, .weight = kBold},
     .attrs = gui::kLeft | gui::kFlat, .icon = "wizextf.ico"},
    {.number = c::SOUNDBUTTON, .useName = "?SOUNDBUTTON", .kind = ControlKind::Button, .text = "Ecouter...",
     .x = 311, .y = 224, .w = 61, .h = 19, .font = kWindowFont, .attrs = gui::kFlat},
    {.number = c::RESULTAT, .useName = use::RESULTAT, .kind = ControlKind::String, .picture = "s30",
     .x = 222, .y = 249, .w = 146, .h = 10, .font = kWindowFont, .attrs = gui::kTrn, .bound = true},
    {.number = c::SON_AUTO, .useName = use::SON_AUTO, .kind = ControlKind::Check, .text = "Pas de\rson",
     .x = 377, .y = 224, .w = 47, .h = 18, .font = {.weight = kBold}, .attrs = gui::kTrn | gui::kFlat,
     .bound = true},
    {.number = c::IMAGE6, .useName = "?IMAGE6", .kind = ControlKind::Image, .picture = "Ie.ico",
     .x = 222, .y = 287, .w = 13, .h = 13, .attrs = gui::kCentered},
    {.number = c::PROMPT7, .useName = "?PROMPT7", .kind = ControlKind::Prompt, .text = kRegionsPage,
     .x = 239, .y = 290, .w = 177, .h = 8, .font = kLink, .attrs = gui::kTrn},
    {.number = c::REGIONWEB2, .useName = "?REGIONWEB2", .kind = ControlKind::Region,
     .x = 238, .y = 291, .w = 184, .h = 8},
    {.number = c::IMAGE5, .useName = "?IMAGE5", .kind = ControlKind::Image, .picture = "About.ico",
     .x = 388, .y = 248, .w = 25, .h = 19, .attrs = gui::kCentered},
    {.number = c::ABOUT, .useName = "?ABOUT", .kind = ControlKind::Region,
     .x = 394, .y = 251, .w = 14, .h = 12, .cursor = "Main.cur"},
    {.number = c::IMAGE4, .useName = "?IMAGE4", .kind = ControlKind::Image, .picture = "Ie.ico",
     .x = 222, .y = 300, .w = 13, .h = 12, .attrs = gui::kCentered},
    {.number = c::IMAGE3, .useName = "?IMAGE3", .kind = ControlKind::Image, .picture = "Mail.ico",
     .x = 222, .y = 312, .w = 13, .h = 12, .attrs = gui::kCentered},
    {.number = c::PROMPT2, .useName = "?PROMPT2", .kind = ControlKind::Prompt, .text = cp<"Région :">(),
     .x = 216, .y = 180, .font = {.points = 10, .color = 0x000080, .weight = kBold, .underline = true},
     .attrs = gui::kTrn},
    {.number = c::PROMPT1, .useName = "?PROMPT1", .kind = ControlKind::Prompt, .text = cp<"Préfecture :">(),
     .x = 216, .y = 272, .font = {.color = 0x008000, .weight = kBold, .underline = true}, .attrs = gui::kTrn},
    {.number = c::DEPTS_PREFECTURE, .useName = use::DEPTS_PREFECTURE, .kind = ControlKind::String,
     .picture = "s30", .x = 268, .y = 272, .w = 143, .h = 10,
     .font = {.points = 10, .color = 0x008000, .weight = kBold}, .attrs = gui::kTrn, .bound = true},
    {.number = c::REGIONWEB, .useName = "?REGIONWEB", .kind = ControlKind::Region,
     .x = 238, .y = 303, .w = 80, .h = 8, .cursor = "Main.cur"},
    {.number = c::PROMPT6, .useName = "?PROMPT6", .kind = ControlKind::Prompt, .text = kValquinSite,
     .x = 239, .y = 302, .font = kLink, .attrs = gui::kTrn},
    {.number = c::REGIONMAIL, .useName = "?REGIONMAIL", .kind = ControlKind::Region,
     .x = 238, .y = 315, .w = 79, .h = 8, .attrs = gui::kImm, .cursor = "Main.cur"},
    {.number = c::PROMPT5, .useName = "?PROMPT5", .kind = ControlKind::Prompt, .text = kAuthorMail,
     .x = 239, .y = 314, .font = kLink, .attrs = gui::kTrn},
    {.number = c::AIDE, .useName = "?AIDE", .kind = ControlKind::Button,
     .x = 376, .y = 200, .w = 25, .h = 19, .font = kWindowFont, .attrs = gui::kFlat,
     .icon = "Help.ico", .tip = "Aide"},
    {.number = c::BUTTON2, .useName = "?BUTTON2", .kind = ControlKind::Button,
     .x = 398, .y = 303, .w = 25, .h = 22, .font = kWindowFont, .attrs = gui::kLeft | gui::kFlat,
     .icon = "flech10[1].gif", .tip = "Quitter", .std = gui::kStdClose},
    {.number = c::ENREGISTREMENT, .useName = "?ENREGISTREMENT", .kind = ControlKind::Button,
     .x = 400, .y = 200, .w = 25, .h = 19, .font = kWindowFont, .attrs = gui::kFlat,
     .icon = "ENREG.ICO", .tip = "Enregistrement d'un commentaire"},
    {.number = c::PROMPT4, .useName = "?PROMPT4", .kind = ControlKind::Prompt, .text = cp<"Les régions">(),
     .x = 354, .y = 12, .font = kTitle, .attrs = gui::kTrn},
    {.number = c::PROMPT3, .useName = "?PROMPT3", .kind = ControlKind::Prompt, .text = cp<"Les départements">(),
     .x = 12, .y = 12, .font = kTitle, .attrs = gui::kTrn},
    {.number = c::VORQUELIMAND, .useName = use::VORQUELIMAND, .kind = ControlKind::List,
     .x = 8, .y = 184, .w = 202, .h = 135, .font = kWindowFont, .attrs = gui::kVScroll, .bound = true,
     .format = cp<"58C(2)|FM~N°~@s3@#2#55L(2)|~Départements ( Dom-Tom)~C@s30@?#3#">()},
    {.number = c::DEPTS_REGIONS, .useName = use::DEPTS_REGIONS, .kind = ControlKind::String, .picture = "S30",
     .x = 260, .y = 180, .w = 162, .h = 12, .font = {.points = 10, .color = 0x000080, .weight = kBold},
     .attrs = gui::kLeft | gui::kTrn, .bound = true},
    {.number = c::SCR_DEPTNUM, .useName = "?SCR:DEPTNUM", .kind = ControlKind::String, .font = kMarker,
     .attrs = gui::kTrn},
    {.number = c::SCR_REGION1, .useName = "?SCR:REGION1", .kind = ControlKind::String, .font = kRegionLine,
     .attrs = gui::kTrn},
    {.number = c::SCR_REGION2, .useName = "?SCR:REGION2", .kind = ControlKind::String, .font = kRegionLine,
     .attrs = gui::kTrn},
    {.number = c::SCR_REGION3, .useName = "?SCR:REGION3", .kind = ControlKind::String, .font = kRegionLine,
     .attrs = gui::kTrn},
    {.number = c::IMAGE2, .useName = "?IMAGE2", .kind = ControlKind::Image, .picture = "Regions2.JPG",
     .x = 216, .y = 8, .w = 202, .h = 169},
    {.number = c::IMAGE1, .useName = "?IMAGE1", .kind = ControlKind::Image, .picture = "Carte-de-france2.JPG",
     .x = 8, .y = 8, .w = 202, .h = 169},
}};
// clang-format on

constexpr ZoneRow kZones[] = {
#include "zone_table.inc"
};
// Follows the included table, so rows added there are counted without an edit here; the assertions
// below then hold the count to 115.
constexpr std::size_t kZoneCount = sizeof kZones / sizeof kZones[0];

// The whole declaration: the window's own controls, then the zones, each zone
// an invisible region reporting the pointer.
constexpr auto kControls = [] {
    // Sized to the exact sum, 33 + 115 = 148, so the two loops leave no default entry at the end.
    std::array<ControlDesc, kOwnControls.size() + kZoneCount> all{};
    std::size_t n = 0;
    // The own controls must come first: they fill indexes 0 to 32, and the first zone, number 34,
    // then lands at index 33.
    for (const ControlDesc& d : kOwnControls) all[n++] = d;
    for (const ZoneRow& z : kZones)
        all[n++] = ControlDesc{.number = z.control,
                               .useName = z.useName.view(),
                               .kind = ControlKind::Region,
                               .x = z.x,
                               .y = z.y,
                               .w = z.w,
                               .h = z.h,
                               .attrs = gui::kImm};
    return all;
}();

// Compares each entry's number with its index plus one, so a gap, a duplicate or two swapped rows
// all give false.
constexpr bool numberedInOrder() {
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].number != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(numberedInOrder(), "controls are numbered 1 to 148 in declaration order");
// Fixes the end of the numbering: with the order checked above, the last zone is 148 and no row
// follows it.
static_assert(kControls.size() == c::kLastRegionZone);
static_assert(kZones[0].control == c::kFirstDeptZone);
// The region zones start at row 127 - 34 = 93 of kZones, after 93 département zones in rows 0 to
// 92.
static_assert(kZones[c::kFirstRegionZone - c::kFirstDeptZone].control == c::kFirstRegionZone);

// The size leaves little to spare: ENREGISTREMENT ends at 400 + 25 = 425 across and BUTTON2 at 303
// + 22 = 325 down.
constexpr gui::WindowDesc kMainWindow{
    .title = "La France",
    .w = 426,
    .h = 326,
    .font = {.face = "MS Sans Serif", .points = 8},
    .icon = "CTRFRAN.ICO",
    .wallpaper = "WIZBCK01.GIF",
    .msg = cp<"Sélection dynamique de la souris sur les cartes ...">(),
    .controls = kControls,
};

}  // namespace

std::span<const ZoneRow> zones() { return kZones; }

// The row is found by subtraction: 34 gives row 0, 127 gives row 93 and 148 gives row 114. The
// pointer refers to the constant table, so the caller must not free it.
const ZoneRow* zoneOf(int control) {
    // Needed before the subtraction, since pointerIn passes whatever control the pointer entered:
    // REGIONMAIL, 19, would give -15, a huge index once cast. The nullptr tells pointerIn to keep
    // the current result.
    if (control < c::kFirstDeptZone || control > c::kLastRegionZone) return nullptr;
    // The zones are declared in their numbers' order (checked above).
    return &kZones[static_cast<std::size_t>(control - c::kFirstDeptZone)];
}
const gui::WindowDesc& mainWindow() { return kMainWindow; }

std::string_view regionsPageAddress() { return kRegionsPage; }
std::string_view valquinSiteAddress() { return kValquinSite; }
std::string_view authorMailAddress() { return kAuthorMail; }
// The stored length bounds the view to the 54 characters written, leaving out the 42 zero bytes
// behind them. kMailLink has static storage, so the view stays valid after the call.
std::string_view authorMailLink() { return {kMailLink.bytes.data(), kMailLink.length}; }

}  // namespace lafrance
