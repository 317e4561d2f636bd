// SDL2 and SDL2_mixer, opened with dlopen when the player first needs them
// rather than linked: linked, they and the forty-odd libraries the mixer
// brings (synthesizers, sound servers, decoders) are all mapped before the
// program's first line runs, though most runs never play a sound. The SDL
// headers give the functions' types; nothing here refers to their symbols.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>

namespace lafrance::platform {

// Each function of the two libraries that the player calls, by its own name.
// Mix_PlayChannelTimed rather than Mix_PlayChannel, which older mixers only
// have as a macro.
#define LAFRANCE_SDL_FUNCTIONS(X) \
    X(SDL_LogSetOutputFunction)   \
    X(SDL_SetHint)                \
    X(SDL_InitSubSystem)          \
    X(SDL_Quit)                   \
    X(SDL_AllocRW)                \
    X(SDL_FreeRW)
#define LAFRANCE_MIXER_FUNCTIONS(X) \
    X(Mix_OpenAudio)                \
    X(Mix_QuerySpec)                \
    X(Mix_CloseAudio)               \
    X(Mix_QuickLoad_RAW)            \
    X(Mix_FreeChunk)                \
    X(Mix_PlayChannelTimed)         \
    X(Mix_HaltChannel)              \
    X(Mix_LoadMUSType_RW)           \
    X(Mix_PlayMusic)                \
    X(Mix_HaltMusic)                \
    X(Mix_FreeMusic)

struct MixerLibrary {
#define LAFRANCE_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
    LAFRANCE_SDL_FUNCTIONS(LAFRANCE_FUNCTION_POINTER)
    LAFRANCE_MIXER_FUNCTIONS(LAFRANCE_FUNCTION_POINTER)
#undef LAFRANCE_FUNCTION_POINTER
};

// The file names given to dlopen: the libraries' sonames, unless a test has
// named other files with setLibraryNames (sound.h).
const char* sdlLibraryName();
const char* mixerLibraryName();

// Opens both libraries and resolves every function above; empty when a
// library or a function is missing. Says nothing either way. The libraries
// stay loaded for good (a second call merely finds them again): SDL's threads
// and what the mixer brings in do not take well to being unloaded.
std::optional<MixerLibrary> openMixerLibrary();

}  // namespace lafrance::platform
