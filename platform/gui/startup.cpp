#include "startup.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QThread>
#include <algorithm>
#include <map>
#include <string>

#include "pictures.h"

namespace lafrance::gui {

namespace {

using Images = std::map<std::string, std::vector<QImage>, std::less<>>;

// The font configuration (a few milliseconds of XML and cache files) is read
// by whoever asks first. The library comes with the toolkit, which has loaded
// it already: looked up, not linked, and skipped where the toolkit does without it.
void readFontConfiguration() {
    using Init = int (*)();
    if (void* init = dlsym(RTLD_DEFAULT, "FcInit")) reinterpret_cast<Init>(init)();
}

// The connection is shared: the accessibility bridge finds it open, or failed
// (where no session bus runs, after the library has tried to start one).
void openSessionBus() { QDBusConnection::sessionBus(); }

template <class Read>
Images readAll(const std::vector<std::string>& names, Read read) {
    Images images;
    for (const std::string& name : names) images.emplace(name, read(name));
    return images;
}

// Every picture a description names, each once, in the order the window reads them.
std::vector<std::string> picturesOf(const WindowDesc& desc) {
    std::vector<std::string> names;
    const auto add = [&](std::string_view name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    add(desc.icon);
    add(desc.wallpaper);
    for (const ControlDesc& c : desc.controls) {
        if (c.kind == ControlKind::Image) add(c.picture);
        add(c.icon);
        add(c.cursor);
    }
    return names;
}

}  // namespace

struct StartupWork::Data {
    std::future<void> fonts, bus;
    // Pictures being read: the names each thread reads, and its result.
    std::vector<std::pair<std::vector<std::string>, std::future<Images>>> reading;
    Images ready;

    template <class Read>
    void read(std::vector<std::string> names, Read reader) {
        if (names.empty()) return;
        auto images = runAhead([names, reader] { return readAll(names, reader); });
        if (images.valid()) reading.emplace_back(std::move(names), std::move(images));
    }
};

void claimMainThread() { QThread::currentThread(); }

StartupWork::StartupWork(const WindowDesc& desc, Stage stage, PictureCache& pictures)
    : d_(std::make_unique<Data>()), pictures_(pictures) {
    std::vector<std::string> jpegs, others;
    for (std::string& name : picturesOf(desc)) (isJpegName(name) ? jpegs : others).push_back(std::move(name));
    if (stage == Stage::BeforeApplication) {
        d_->fonts = runAhead(readFontConfiguration);
        // The maps are the largest: one thread each, JPEG alone in plain memory.
        for (std::string& name : jpegs) d_->read({std::move(name)}, readJpegImages);
    } else {
        if (QCoreApplication::instance()) d_->bus = runAhead(openSessionBus);
        // The image plugins load on the first picture: one thread for all.
        d_->read(std::move(others), readImages);
        // The window's fonts come next. A font configuration still being read
        // is waited for: asked for now, it would be read again from the start.
        for (StartupWork* work : pictures_.works_)
            if (work->d_->fonts.valid()) work->d_->fonts.wait();
    }
    pictures_.works_.push_back(this);
}

// The futures' ends wait for their threads.
StartupWork::~StartupWork() { std::erase(pictures_.works_, this); }

std::optional<std::vector<QImage>> PictureCache::take(std::string_view fileName) {
    for (auto work = works_.rbegin(); work != works_.rend(); ++work) {
        StartupWork::Data& d = *(*work)->d_;
        for (auto it = d.reading.begin(); it != d.reading.end(); ++it) {
            if (std::find(it->first.begin(), it->first.end(), fileName) == it->first.end()) continue;
            d.ready.merge(it->second.get());
            d.reading.erase(it);
            break;
        }
        if (auto it = d.ready.find(fileName); it != d.ready.end()) {
            std::vector<QImage> images = std::move(it->second);
            d.ready.erase(it);
            return images;
        }
    }
    return std::nullopt;
}

}  // namespace lafrance::gui
