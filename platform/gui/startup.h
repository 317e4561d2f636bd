// Start-up work that needs no display, done ahead on threads of their own
// while the toolkit connects to the display and loads its plugins: reading the
// font configuration, which measuring the window's font would otherwise start
// with, and decoding the JPEG pictures a window shows.
#pragma once

#include <QImage>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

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

class StartupWork {
public:
    // Starts the work for the window of that description; may come before the
    // application object. The window takes the pictures when it opens; what it
    // does not take is thrown away at the end. One at a time: the last one
    // started is the one pictures are taken from.
    explicit StartupWork(const WindowDesc& desc);
    // Waits for the threads.
    ~StartupWork();
    StartupWork(const StartupWork&) = delete;
    StartupWork& operator=(const StartupWork&) = delete;

private:
    struct Data;
    std::unique_ptr<Data> d_;
    friend std::optional<QImage> takePreparedPicture(std::string_view fileName);
};

// The picture the running start-up work decoded under that file name, handed
// over once (waiting for it if need be); nullopt when there is none.
std::optional<QImage> takePreparedPicture(std::string_view fileName);

}  // namespace lafrance::gui
