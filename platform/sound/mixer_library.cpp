/*
 * Loads the two sound libraries at run time and fills a table with the address of every function
 * on the header's two lists. The file names sit in atomics and are read again at each opening, so
 * an override counts from the next opening on. The result is all or nothing: one missing symbol
 * gives an empty optional.
 */
#include "mixer_library.h"

#include <dlfcn.h>

#include <atomic>

namespace lafrance::platform {

namespace {
// Set by tests on their thread, read on the player's.
std::atomic<const char*> gSdlName{nullptr};
std::atomic<const char*> gMixerName{nullptr};
}  // namespace

const char* sdlLibraryName() {
    const char* name = gSdlName.load();
    return name != nullptr ? name : "libSDL2-2.0.so.0";
}

const char* mixerLibraryName() {
    const char* name = gMixerName.load();
    return name != nullptr ? name : "libSDL2_mixer-2.0.so.0";
}

// Stores the pointers, not copies, so the strings must outlive every later opening; null brings
// back the soname.
void setLibraryNames(const char* sdl, const char* mixer) {
    gSdlName.store(sdl);
    gMixerName.store(mixer);
}

std::optional<MixerLibrary> openMixerLibrary() {
    // SDL first, so that the mixer finds it already loaded.
    void* const sdl = dlopen(sdlLibraryName(), RTLD_NOW | RTLD_LOCAL);
    if (sdl == nullptr) return std::nullopt;
    void* const mixer = dlopen(mixerLibraryName(), RTLD_NOW | RTLD_LOCAL);
    if (mixer == nullptr) return std::nullopt;
    MixerLibrary library;
    bool complete = true;
// For SDL_Quit this looks up "SDL_Quit" and fills library.SDL_Quit with the member's own type.
#define LAFRANCE_RESOLVE(handle, name)                                             \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
    complete = complete && library.name != nullptr;
#define LAFRANCE_RESOLVE_SDL(name) LAFRANCE_RESOLVE(sdl, name)
#define LAFRANCE_RESOLVE_MIXER(name) LAFRANCE_RESOLVE(mixer, name)
    LAFRANCE_SDL_FUNCTIONS(LAFRANCE_RESOLVE_SDL)
    LAFRANCE_MIXER_FUNCTIONS(LAFRANCE_RESOLVE_MIXER)
#undef LAFRANCE_RESOLVE_MIXER
#undef LAFRANCE_RESOLVE_SDL
#undef LAFRANCE_RESOLVE
    if (!complete) return std::nullopt;
    return library;
}

}  // namespace lafrance::platform
