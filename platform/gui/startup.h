// Work a window's first showing needs, started ahead on threads of their own
// so that it runs while the main thread is busy elsewhere. Before the
// application object exists, while the toolkit connects to the display and
// loads its plugins: reading the font configuration, which measuring the
// window's font would otherwise start with, and decoding the JPEG pictures.
// Once it exists, while the window's fonts are set up: opening the session
// bus, which the toolkit's accessibility bridge does on the spot with the first
// text shown, and reading the pictures the toolkit's image plugins decode.
#pragma once

#include <QImage>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "description.h"

namespace lafrance::gui {

// Runs f on a thread of its own. When no thread can be started the future is
// not valid, and the caller does the work on the spot.
template <class F>
auto runAhead(F f) -> std::future<decltype(f())> {
    try {
        return std::async(std::launch::async, std::move(f));
    } catch (const std::system_error&) {
        return {};
    }
}

// Makes the calling thread the toolkit's main thread: the toolkit takes the
// first thread that needs its per-thread data for it, and runs application
// event filters (the key alias) only for that thread's objects. The thread that
// runs main calls it first, before any work is started ahead.
void claimMainThread();

class StartupWork;

// Where the start-up work leaves the pictures it read ahead for a window, and
// where the window takes them when it opens (Window::open). It outlives the
// work handed to it.
class PictureCache {
public:
    PictureCache() = default;
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The images of the picture read under that file name, handed over once
    // (waiting for them if need be); nullopt when none was.
    std::optional<std::vector<QImage>> take(std::string_view fileName);

private:
    friend class StartupWork;
    std::vector<StartupWork*> works_;  // running, the latest last
};

class StartupWork {
public:
    // BeforeApplication work runs while no application object exists, and so
    // must make no QObject and touch none of the toolkit's per-thread data
    // (QFile, QBuffer, QImageReader, QThread::currentThread, timers, signals):
    // only plain memory and plain libraries, such as the font configuration,
    // the built-in bytes read through QResource and JPEG decoded by libjpeg.
    // WithApplication work may use the toolkit's objects, each on its own thread.
    enum class Stage { BeforeApplication, WithApplication };

    // Starts the stage's work for the window of that description; its
    // pictures go to `pictures`, for the window to take when it opens. What
    // the window does not take is thrown away at the end.
    StartupWork(const WindowDesc& desc, Stage stage, PictureCache& pictures);
    // Waits for the threads: a WithApplication stage ends before the
    // application object does.
    ~StartupWork();
    StartupWork(const StartupWork&) = delete;
    StartupWork& operator=(const StartupWork&) = delete;

private:
    struct Data;
    std::unique_ptr<Data> d_;
    PictureCache& pictures_;
    friend class PictureCache;
};

}  // namespace lafrance::gui
