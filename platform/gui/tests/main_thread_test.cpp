// The thread that runs main stays the toolkit's main thread whatever starts
// ahead of the application object. The toolkit takes the first thread that
// needs its per-thread data for its main thread, once per process, so each
// way of starting runs in a process of its own: the first argument names it.
//   early: the start-up work before the application object, its picture
//          readers held inside libjpeg until that object exists, the widest
//          window a real start can give them.
//   claim: main's thread claimed, then another thread uses the toolkit and
//          stays until the application object exists.
// Either way the application must not warn that it was created outside the
// main thread, and Enter sent through the loop must reach the key alias, an
// application event filter that the toolkit runs for its main thread's
// objects only.
#include <dlfcn.h>

#include <QApplication>
#include <QObject>
#include <QTest>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gui.h"
#include "pictures.h"
#include "startup.h"
#ifdef LAFRANCE_HAVE_ASSETS
#include "assets.h"
#endif

extern "C" {
#include <jpeglib.h>
}

namespace {

// Holds the threads that reach it until it is opened.
class Gate {
public:
    void close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --waiting_;
    }
    // False when fewer came in a generous while: the test cannot be made.
    bool awaitWaiting(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return waiting_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int waiting_ = 0;
};

Gate gDecoding;

std::mutex gMessagesMutex;
std::vector<std::string> gMessages;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(gMessagesMutex);
    gMessages.push_back(text.toStdString());
}

}  // namespace

// The runtime's JPEG decoding calls this one first: every reader stops here,
// after it has read the picture's bytes, until the gate opens.
extern "C" int jpeg_read_header(j_decompress_ptr cinfo, boolean requireImage) {
    using Real = int (*)(j_decompress_ptr, boolean);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "jpeg_read_header"));
    gDecoding.pass();
    return real(cinfo, requireImage);
}

namespace lafrance::gui {
namespace {

constexpr std::string_view kDepts = "Carte-de-france2.JPG", kRegions = "Regions2.JPG";

enum : int { kEntry = 1, kButton, kDeptsMap, kRegionsMap };
// clang-format off
constexpr ControlDesc kControls[] = {
    {.number = kEntry, .useName = "?ENTRY", .kind = ControlKind::Entry, .picture = "s10", .x = 0, .y = 0, .w = 40,
     .h = 10, .bound = true},
    {.number = kButton, .kind = ControlKind::Button, .text = "B", .x = 50, .y = 0, .w = 30, .h = 12},
    {.number = kDeptsMap, .kind = ControlKind::Image, .picture = kDepts, .y = 20, .w = 60, .h = 60},
    {.number = kRegionsMap, .kind = ControlKind::Image, .picture = kRegions, .x = 60, .y = 20, .w = 60, .h = 60},
};
// clang-format on
constexpr WindowDesc kDesc{
    .title = "T", .w = 120, .h = 80, .font = {.face = "DejaVu Sans", .points = 8}, .controls = kControls};

TEST(MainThread, TheApplicationDoesNotWarnOfAnotherMainThread) {
    std::lock_guard lock(gMessagesMutex);
    for (const std::string& m : gMessages) EXPECT_EQ(m.find("main() thread"), std::string::npos) << m;
}

TEST(MainThread, EnterSentThroughTheLoopReachesTheKeyAlias) {
    FixedText<10> entry;
    Window w(kDesc, {bind("?ENTRY", entry)});
    SetKeyAlias(EnterKey, TabKey);
    std::vector<std::pair<int, int>> seen;
    bool movedOn = false;
    int step = 0;
    setIdleHook([&] {
        QWindow* handle = w.topLevel()->windowHandle();
        switch (step++) {
            case 0: {
                QWidget* e = w.widget(kEntry);
                QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, e->mapTo(w.topLevel(), e->rect().center()));
                QTest::keyClicks(e, "29");
                QTest::keyClick(handle, Qt::Key_Return);
                break;
            }
            case 1:
                movedOn = QApplication::focusWidget() == w.widget(kButton);
                w.topLevel()->close();
                break;
            default: w.close();
        }
    });
    w.open();
    while (w.acceptLoopBegin()) {
        if (w.event() != EVENT::MouseMove && w.event() != EVENT::Selected) seen.emplace_back(w.event(), w.field());
        w.acceptLoopNext(PassEnd::Normal);
    }
    w.close();
    setIdleHook({});
    EXPECT_EQ(entry, std::string_view("29"));
    EXPECT_TRUE(movedOn) << "Enter did not move the focus on as Tab";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), std::make_pair(EVENT::Accepted, int{kEntry}));
}

}  // namespace
}  // namespace lafrance::gui

int main(int argc, char** argv) {
    qInstallMessageHandler(recordMessage);
    ::testing::InitGoogleTest(&argc, argv);
    const std::string way = argc > 1 ? argv[1] : "";
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef LAFRANCE_HAVE_ASSETS
    lafrance::initAssets();
#endif
    using lafrance::gui::StartupWork;
    std::thread user;
    std::mutex userMutex;
    std::condition_variable userChanged;
    bool userStarted = false, applicationBuilt = false;
    lafrance::gui::PictureCache pictures;
    std::optional<StartupWork> early;
    if (way == "early") {
        gDecoding.close();
        early.emplace(lafrance::gui::kDesc, StartupWork::Stage::BeforeApplication, pictures);
        // Both maps, their bytes read, inside the decoder.
        if (!gDecoding.awaitWaiting(2)) {
            std::fprintf(stderr, "the start-up work did not decode both maps\n");
            return 1;
        }
    } else if (way == "claim") {
        lafrance::gui::claimMainThread();
        user = std::thread([&] {
            QObject touched;  // the toolkit's per-thread data, made here
            std::unique_lock lock(userMutex);
            userStarted = true;
            userChanged.notify_all();
            userChanged.wait(lock, [&] { return applicationBuilt; });
        });
        std::unique_lock lock(userMutex);
        userChanged.wait(lock, [&] { return userStarted; });
    } else {
        std::fprintf(stderr, "usage: %s early|claim [gtest flags]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    gDecoding.open();
    {
        std::lock_guard lock(userMutex);
        applicationBuilt = true;
    }
    userChanged.notify_all();
    if (user.joinable()) user.join();
    const int result = RUN_ALL_TESTS();
    early.reset();
    return result;
}
