// Building and releasing the catalogue, and the program's entry procedure.
#pragma once

#include <cstdint>

#include "deptqt.h"
#include "lookups.h"
#include "message.h"

namespace lafrance {

// Appends the built-in rows to DEPTS; 1 when it then holds at least one row, else 0.
std::uint8_t INITQUEUE();
// Removes all rows of DEPTS.
void KILLQUEUE();

// Builds the table, runs the window procedure when there are rows, then empties
// the table. The window procedure is passed in so that the catalogue does not
// depend on the window.
void _main(void (*showQueue)());

// Folder and form of the comment sound paths: prefix + number without spaces + suffix.
inline constexpr std::string_view kWaveFolder = "C:\\WINDOWS\\MEDIA\\";
inline constexpr std::string_view kWaveSuffix = ".WAV";

}  // namespace lafrance
