#include "startup.h"

#include <dlfcn.h>

#include <future>
#include <map>
#include <string>

#include "pictures.h"

namespace lafrance::gui {

namespace {

// The font configuration (a few milliseconds of XML and cache files) is read
// by whoever asks first; asking here takes it off the way to the first window.
// The library comes with the toolkit, which has loaded it already: looked up,
// not linked, and skipped where the toolkit does without it.
void readFontConfiguration() {
    using Init = int (*)();
    if (void* init = dlsym(RTLD_DEFAULT, "FcInit")) reinterpret_cast<Init>(init)();
}

StartupWork* gRunning = nullptr;

}  // namespace

struct StartupWork::Data {
    std::future<void> fonts;
    std::map<std::string, std::future<QImage>, std::less<>> pictures;
};

StartupWork::StartupWork(const WindowDesc& desc) : d_(std::make_unique<Data>()) {
    d_->fonts = runAhead(readFontConfiguration);
    for (const ControlDesc& c : desc.controls) {
        if (c.kind != ControlKind::Image || !isJpegName(c.picture) || d_->pictures.contains(c.picture)) continue;
        auto decoded = runAhead([name = std::string(c.picture)] { return decodeBuiltInJpeg(name); });
        if (decoded.valid()) d_->pictures.emplace(std::string(c.picture), std::move(decoded));
    }
    gRunning = this;
}

// The futures' ends wait for their threads.
StartupWork::~StartupWork() {
    if (gRunning == this) gRunning = nullptr;
}

std::optional<QImage> takePreparedPicture(std::string_view fileName) {
    if (!gRunning) return std::nullopt;
    auto& pictures = gRunning->d_->pictures;
    const auto it = pictures.find(fileName);
    if (it == pictures.end()) return std::nullopt;
    QImage image = it->second.get();
    pictures.erase(it);
    return image;
}

}  // namespace lafrance::gui
