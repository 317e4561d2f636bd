#include "showqueue.h"

#include "catalogue.h"
#include "cp_literal.h"
#include "layout.h"
#include "letters.h"
#include "shell.h"
#include "sound.h"

namespace lafrance {

NulTerminatedText<256> OPERATION, ASSOCFILE, PARAM, FOLDER, RETURNCODE;
std::int32_t DISPLAYCMD = 0;

namespace {
namespace c = control;
using gui::EVENT::Accepted;
using gui::EVENT::MouseIn;
using gui::EVENT::MouseOut;
using gui::EVENT::NewSelection;

MainWindowProcedure* gRunning = nullptr;
SoundPlayer gPlayer = nullptr;
gui::PictureCache* gStartupPictures = nullptr;

// The help box: where and under which names the comments are to be recorded.
constexpr std::string_view kHelpText =
    cp<"Il vous est possible de faire des commentaires sur les départements|"
       "pour indiquer, par exemple, leurs populations, leurs sous-préfectures,|"
       "leurs activités économiques ou touristiques.    |"
       "|"
       "Enregistrez les fichiers wav sous C:\\windows\\Media, de cette manière : |"
       "|"
       "         01.wav  pour le département 01                                |"
       "         02.wav  pour le département 02                                |"
       "         2A.wav  pour la Corse du Sud                                  |"
       "         2B.wav  pour la Haute Corse                                   |"
       "         971.wav pour la Guadeloupe etc ...">();
constexpr std::string_view kHelpCaption = cp<" à propos de l'enregistrement ...">();

constexpr std::string_view kAboutText =
    cp<"   |"
       "Ce logiciel a été réalisé grâce à Lusquin, mon fils (10 ans)|"
       "qui m'avait demandé de faire un petit programme pour |"
       "mémoriser plus facilement les départements Français.|"
       "|"
       "Il a été développé en code source à partir de quorvel pour windows.|"
       "A ce propos, je tenais à remercier particulièrement Ambrosel Valquin qui  |"
       "m'a beaucoup aidé pour améliorer cette application. |"
       "Un grand merci aussi à Perrond Dusanvre qui m'a permis d'utiliser|"
       "ses cartes.">();
constexpr std::string_view kAboutCaption = cp<"à propos">();

// SHOWREGDEPTS' count before its first label: the labels number from 501.
constexpr std::int32_t kNoLabels = c::kFirstRunTimeLabel - 1;

// The check box's texts, two lines each.
constexpr std::string_view kSoundOn = "Son\r\nautomatique";
constexpr std::string_view kSoundOff = "Pas de\r\nson";
}  // namespace

// --- The list's rows ------------------------------------------------------------

int DeptsList::rowCount() const { return DEPTS.count(); }

std::string DeptsList::fieldText(int row, int field) const {
    if (row < 1 || row > DEPTS.count()) return {};
    const DEPTQT& r = DEPTS.rowAt(row);
    if (field < 1 || field > static_cast<int>(DEPTQT::kFields.size())) return {};
    const auto type = DEPTQT::kFields[static_cast<std::size_t>(field - 1)].type;
    if (type == DEPTQT::FieldType::Short || type == DEPTQT::FieldType::Long) return std::to_string(r.number(field));
    return std::string(r.text(field));
}

void DeptsList::setChangeListener(std::function<void()> f) { DEPTS.setChangeListener(std::move(f)); }

// --- SHOWQUEUE ------------------------------------------------------------------

void setStartupPictures(gui::PictureCache* pictures) { gStartupPictures = pictures; }

void SHOWQUEUE() {
    MainWindowProcedure procedure;
    procedure.setUp();
    procedure.run();
    procedure.finish();
}

MainWindowProcedure::MainWindowProcedure() = default;

MainWindowProcedure::~MainWindowProcedure() {
    if (gRunning == this) gRunning = nullptr;
}

MainWindowProcedure* MainWindowProcedure::running() { return gRunning; }

void MainWindowProcedure::setUp() {
    gRunning = this;
    // 1. The data at its start values.
    ZONEENTREE.clear();
    RESULTAT.clear();
    SON_AUTO = 0;
    DYNCTRL = 0;
    // 2. Declare the window, each variable bound to its control by use name.
    namespace use = useName;
    window_.emplace(mainWindow(),
                    std::initializer_list<gui::Binding>{
                        gui::bind(use::ZONEENTREE, ZONEENTREE), gui::bind(use::RESULTAT, RESULTAT),
                        gui::bind(use::SON_AUTO, SON_AUTO), gui::bind(use::DEPTS_PREFECTURE, DEPTS.buffer.PREFECTURE),
                        gui::bind(use::VORQUELIMAND, list_), gui::bind(use::DEPTS_REGIONS, DEPTS.buffer.REGIONS)});
    // 3. The refresh routine's data.
    refresh_ = std::make_unique<RefreshData>();
    // 4. The list shows the table in ORDER sequence.
    QueueSort(DEPTS, {DEPTQT::kOrder});
    // 5. Open the window, with the pictures read ahead; 6. painted off-screen.
    WINDOW().open(gStartupPictures);
    WINDOW().setBuffered(true);
    // 7. The link zones' tooltips.
    WINDOW().setTip(c::REGIONWEB2, "le site de Perrond Dusanvre");
    WINDOW().setTip(c::REGIONWEB, "Le site d'Ambrosel Valquin");
    WINDOW().setTip(c::REGIONMAIL, cp<"Message à l'auteur">());
    // 8. The window opens with an empty préfecture and region.
    DEPTS.buffer.PREFECTURE.clear();
    DEPTS.buffer.REGIONS.clear();
    // 9. Enter moves on as Tab does, program-wide.
    gui::SetKeyAlias(gui::EnterKey, gui::TabKey);
}

void MainWindowProcedure::run() {
    while (WINDOW().acceptLoopBegin()) WINDOW().acceptLoopNext(pass());
}

void MainWindowProcedure::finish() {
    refresh_.reset();
    WINDOW().close();
    gRunning = nullptr;
}

gui::PassEnd MainWindowProcedure::pass() {
    eventStage();
    return controlStage();
}

void MainWindowProcedure::eventStage() {
    const int field = WINDOW().field();
    switch (WINDOW().event()) {
        case MouseIn: pointerIn(field); break;
        case MouseOut: pointerOut(); break;
        case Accepted:
            // The département's row was loaded when the pointer came in.
            if (field >= c::kFirstDeptZone && field <= c::kLastDeptZone) PLAYSOUND(DEPTS.buffer.WAVEFILE);
            break;
        default: break;
    }
}

void MainWindowProcedure::pointerIn(int field) {
    const bool regionZone = field >= c::kFirstRegionZone && field <= c::kLastRegionZone;
    // Any other control (the mail link) keeps the result and the buffer as they are.
    if (const ZoneRow* zone = zoneOf(field)) {
        if (regionZone) RESULTAT = zone->value.view();
        else RESULTAT = GETNAME(zone->value.view());
    }
    if (regionZone) {
        DYNCTRL = SHOWREGDEPTS(RESULTAT.str(), DEPTS);
        // A region has no préfecture; the stored row keeps its own.
        DEPTS.buffer.PREFECTURE.clear();
    }
    REFRESHSCREEN();
}

void MainWindowProcedure::pointerOut() {
    RESULTAT.clear();
    ZONEENTREE.clear();  // text typed and not searched goes too
    QueueClearBuffer(DEPTS);
    REFRESHSCREEN();
    if (DYNCTRL != 0) {
        HIDEREGDEPTS(DYNCTRL);
        DYNCTRL = 0;
    }
    WINDOW().displayControls(0, 0);
}

gui::PassEnd MainWindowProcedure::controlStage() {
    const int event = WINDOW().event();
    switch (WINDOW().field()) {
        case c::VORQUELIMAND:
            if (event == NewSelection) listChoice();
            break;
        case c::ZONEENTREE:
            if (event == Accepted) {
                // The search runs in a pass of its own.
                WINDOW().postEvent(Accepted, c::CHERCHE);
                return gui::PassEnd::SkipDefaultAction;
            }
            break;
        case c::CHERCHE:
            if (event == Accepted) search();
            break;
        case c::SON_AUTO: sonAutoText(); break;
        case c::SOUNDBUTTON:
            if (event == Accepted) PLAYSOUND(DEPTS.buffer.WAVEFILE);
            break;
        case c::ENREGISTREMENT:
            // Not watched: a recorder that would not start shows nothing.
            if (event == Accepted) platform::RunProgram("sndrec32.exe", 0);
            break;
        case c::AIDE:
            if (event == Accepted) ShowMessage(kHelpText, kHelpCaption, MessageIcon::Information);
            break;
        case c::ABOUT:
            if (event == Accepted) ShowMessage(kAboutText, kAboutCaption, MessageIcon::Question);
            break;
        case c::REGIONMAIL:
            if (event == Accepted) openLink(authorMailLink());
            break;
        case c::REGIONWEB:
            if (event == Accepted) openLink(valquinSiteAddress());
            break;
        case c::REGIONWEB2:
            if (event == Accepted) openLink(regionsPageAddress());
            break;
        default: break;
    }
    return gui::PassEnd::Normal;
}

void MainWindowProcedure::search() {
    // The lookups take their text by value.
    const FixedText<50> text = ZONEENTREE;
    if (IsLetter(text.view())) RESULTAT = GETNUMBER(text.view());
    else RESULTAT = GETNAME(text.view());
    // Tested after the lookup: an empty search shows the lookup's box first.
    if (text.blank()) {
        RESULTAT.clear();
        ShowMessage(cp<"Veuillez saisir le nom ou le numéro du département">(), "Message", MessageIcon::Information);
    }
    REFRESHSCREEN();
}

void MainWindowProcedure::listChoice() {
    QueueGetByPosition(DEPTS, WINDOW().getChoice(c::VORQUELIMAND));
    RESULTAT = DEPTS.buffer.NUMERO.clipped();
    REFRESHSCREEN();
    ZONEENTREE.clear();
    RESULTAT.clear();
    WINDOW().displayControls(0, 0);
}

void MainWindowProcedure::openLink(std::string_view address) {
    OPERATION = "open";
    ASSOCFILE = address;
    PARAM = "";
    FOLDER = platform::PATH();
    DISPLAYCMD = platform::SW_SHOWNORMAL;
    // The shell's result is kept as text and never looked at.
    RETURNCODE = std::to_string(platform::ShellExecuteA(WINDOW().topLevel(), OPERATION.data(), ASSOCFILE.data(),
                                                        PARAM.data(), FOLDER.data(), DISPLAYCMD));
}

void MainWindowProcedure::sonAutoText() { WINDOW().setText(c::SON_AUTO, SON_AUTO != 0 ? kSoundOn : kSoundOff); }

void MainWindowProcedure::REFRESHSCREEN() {
    gui::Window& w = WINDOW();
    const DEPTQT& b = DEPTS.buffer;
    // 1. Nothing current: the markers go, nothing else changes.
    if (RESULTAT.blank()) {
        for (int m : {c::SCR_DEPTNUM, c::SCR_REGION1, c::SCR_REGION2, c::SCR_REGION3}) w.setText(m, "");
        return;
    }
    // 2. The number marker, unless a region's number labels are shown.
    if (DYNCTRL == 0) {
        w.setText(c::SCR_DEPTNUM, b.NUMERO.clipped());
        w.setPosition(c::SCR_DEPTNUM, b.NUMXPOS, b.NUMYPOS);
    } else {
        w.setText(c::SCR_DEPTNUM, "");
    }
    // 3. The hyphens not found yet, the region lines blank.
    RefreshData& r = *refresh_;
    r.FIRSTHYPHEN = 0;
    r.SECONDHYPHEN = 0;
    for (int m : {c::SCR_REGION1, c::SCR_REGION2, c::SCR_REGION3}) w.setText(m, "");
    // 4. The region cut at its first two hyphens; the soft hyphen does not cut.
    const std::string_view region = b.REGIONS.clipped();
    const auto n = static_cast<std::int32_t>(region.size());
    for (r.CHARPOS = 1; r.CHARPOS <= n; ++r.CHARPOS) {
        if (region[static_cast<std::size_t>(r.CHARPOS - 1)] != '-') continue;
        if (r.FIRSTHYPHEN == 0) r.FIRSTHYPHEN = r.CHARPOS;
        else if (r.SECONDHYPHEN == 0) r.SECONDHYPHEN = r.CHARPOS;
    }
    // Characters from..to, 1-based and inclusive.
    const auto part = [&](std::int32_t from, std::int32_t to) {
        return to < from ? std::string_view{}
                         : region.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
    };
    if (r.SECONDHYPHEN != 0) {
        w.setText(c::SCR_REGION1, part(1, r.FIRSTHYPHEN - 1));
        w.setText(c::SCR_REGION2, part(r.FIRSTHYPHEN + 1, r.SECONDHYPHEN - 1));
        w.setText(c::SCR_REGION3, part(r.SECONDHYPHEN + 1, n));
    } else if (r.FIRSTHYPHEN != 0) {
        w.setText(c::SCR_REGION1, part(1, r.FIRSTHYPHEN - 1));
        w.setText(c::SCR_REGION2, part(r.FIRSTHYPHEN + 1, n));
    } else {
        w.setText(c::SCR_REGION1, region);
    }
    // 5. The region label, bottom line first.
    if (b.REGXPOS != 0 && b.REGYPOS != 0) {
        w.setPosition(c::SCR_REGION3, b.REGXPOS, b.REGYPOS + 16);
        w.setPosition(c::SCR_REGION2, b.REGXPOS, b.REGYPOS + 8);
        w.setPosition(c::SCR_REGION1, b.REGXPOS, b.REGYPOS);
    } else {
        for (int m : {c::SCR_REGION1, c::SCR_REGION2, c::SCR_REGION3}) w.setText(m, "");
    }
    // 6. The current row, highlighted in the list.
    w.selectRow(c::VORQUELIMAND, QueuePointer(DEPTS));
    // 7. The comment, when it plays on its own.
    if (SON_AUTO != 0) PLAYSOUND(DEPTS.buffer.WAVEFILE);
}

// --- Number labels of a region --------------------------------------------------

std::int32_t SHOWREGDEPTS(std::string PASSEDREGION, DeptQueue& PASSEDQUEUE) {
    std::int32_t DYNCTRL = kNoLabels;
    FixedText<3> DEPTNUM;
    gui::Window* w = gui::Window::target();
    QueueSort(PASSEDQUEUE, {DEPTQT::kRegions});
    const std::int32_t count = QueueRecords(PASSEDQUEUE);
    for (std::int32_t I = 1; I <= count; ++I) {
        QueueGetByPosition(PASSEDQUEUE, I);
        const DEPTQT& row = PASSEDQUEUE.buffer;
        if (!equalText(row.REGIONS.view(), PASSEDREGION)) continue;
        ++DYNCTRL;
        DEPTNUM = row.NUMERO.clipped();
        if (w == nullptr) continue;
        w->createControl(DYNCTRL, gui::ControlKind::String, 0);
        w->setText(DYNCTRL, row.NUMERO.clipped());
        w->setXpos(DYNCTRL, row.number(DEPTQT::kNumXPos));
        w->setYpos(DYNCTRL, row.number(DEPTQT::kNumYPos));
        w->setFontStyle(DYNCTRL, gui::kWeightBold);
        w->setTransparent(DYNCTRL, true);
        w->show(DYNCTRL);
    }
    // Back in ORDER sequence before any other code sees the table.
    QueueSort(PASSEDQUEUE, {DEPTQT::kOrder});
    // The region's last département met becomes the current row. A region
    // that matched nothing leaves the buffer alone rather than look up a blank number.
    if (DYNCTRL > kNoLabels) {
        GETNAME(DEPTNUM.view());
        QueueGetByKey(PASSEDQUEUE, {DEPTQT::kNumero});
    }
    return DYNCTRL;
}

void HIDEREGDEPTS(std::int32_t DYNCTRL) {
    if (gui::Window* w = gui::Window::target()) w->destroyControls(c::kFirstRunTimeLabel, DYNCTRL);
}

// --- Comments -------------------------------------------------------------------

void setSoundPlayer(SoundPlayer player) { gPlayer = player; }

void PLAYSOUND(const NulTerminatedText<256>& WAVEFILE) {
    if (clip(WAVEFILE.view()).empty()) return;
    // The caller's buffer as stored, trailing spaces and all.
    const SoundPlayer play = gPlayer != nullptr ? gPlayer : &platform::sndPlaySoundA;
    play(WAVEFILE.data(), platform::SND_ASYNC);
}

}  // namespace lafrance
