// Our stand-in for the Windows multimedia call that plays a WAV file by name,
// on SDL2_mixer, loaded at the first sound (see mixer_library.h). Windows
// paths such as "C:\WINDOWS\MEDIA\29.WAV" are mapped to files under a folder
// per drive (see drivesRoot).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace lafrance::platform {

// Flags of sndPlaySoundA. SND_SYNC is accepted but plays in the background too:
// the program only ever asks for SND_ASYNC.
inline constexpr unsigned SND_SYNC = 0, SND_ASYNC = 1, SND_NODEFAULT = 2;

// Starts playing the WAV file `soundName` (a cp1252 Windows path) in the
// background and returns at once; a sound still playing is stopped first. When
// the file is missing or cannot be played (our reader, wav_reader.h, judges it
// before the mixer sees it), a short chime plays instead, unless SND_NODEFAULT
// is set. SDL2 and SDL2_mixer are loaded and the audio device
// opened after the first call, on the player's thread; if a library, one of
// its functions or the device is missing, this call and every later one play
// nothing. Never prints or shows anything. Returns nonzero when the sound was
// handed to the player, 0 for a null or empty name or once the libraries or
// the audio device have failed.
int sndPlaySoundA(const char* soundName, unsigned flags);

// Stops the sound and closes the audio device (at program end). A later
// sndPlaySoundA looks for the libraries and opens the device afresh.
void shutdownSound();

// For tests: files to load in place of SDL2 and SDL2_mixer (nullptr: the
// libraries themselves), taken at the next opening.
void setLibraryNames(const char* sdl, const char* mixer);

// The folder holding one folder per drive letter: $LA_FRANCE_DRIVES, else
// $XDG_DATA_HOME/la-france/drives, else ~/.local/share/la-france/drives.
// Empty when none of these can be formed.
std::optional<std::filesystem::path> drivesRoot();

// The file or folder a Windows path "X:\dir\...\name" names under
// `root`/x, each component matched without regard to case against the entries
// present (an exact match first). "." and empty components are skipped, ".."
// stops at the drive folder, and trailing spaces and dots of the last component
// are dropped, as Windows does. Empty when there is no such entry, or the path
// has no drive letter.
std::optional<std::filesystem::path> resolveDrivePath(std::string_view windowsPath, const std::filesystem::path& root);
// The same under drivesRoot().
std::optional<std::filesystem::path> resolveDrivePath(std::string_view windowsPath);

}  // namespace lafrance::platform
