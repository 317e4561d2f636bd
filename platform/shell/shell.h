// Our stand-ins for the Windows shell call that opens an address with the
// user's own programs, for the runtime's program start and for its current
// directory, on Linux. Texts are cp1252, as everywhere in the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lafrance::platform {

// The show command the program passes: a normal window.
inline constexpr int SW_SHOWNORMAL = 1;

// ShellExecuteA's results: above 32 when the address was handed on, else the
// error numbers the Windows shell uses for these cases.
inline constexpr int kShellHandedOn = 42;
inline constexpr int kShellFileNotFound = 2;    // no address given
inline constexpr int kShellPathNotFound = 3;    // the working folder does not exist
inline constexpr int kShellAccessDenied = 5;    // an address this program does not open
inline constexpr int kShellNoAssociation = 31;  // no program to open it, or it would not start

// Hands `file`, a web or mail address, to the user's default program through
// xdg-open, started on its own in `folder` (the current directory when empty),
// and returns at once. Only the verb "open" (or none) and only http://,
// https:// and mailto: addresses are accepted; anything else, a control
// character in the address or a missing xdg-open returns an error number and
// starts nothing. The address is passed as one argument, never through a
// shell. `owner`, `parameters` (an address takes none) and `showCommand` have
// no use on Linux. Null pointers count as empty texts.
int ShellExecuteA(const void* owner, const char* verb, const char* file, const char* parameters, const char* folder,
                  int showCommand);

// Starts the program that `commandLine` names, with its arguments split as
// Windows splits them (splitCommandLine), in the process's own directory and
// environment. With `waitFlag` 0 it returns at once and never watches the
// program; otherwise it returns when the program has ended. "sndrec32.exe",
// the Windows sound recorder (any case, ".exe" or not), starts the first
// recorder of kSoundRecorders found on PATH. When nothing can be started,
// ERRORCODE is set to kErrProgramNotFound and nothing is shown; otherwise to 0.
void RunProgram(std::string_view commandLine, int waitFlag);

inline constexpr int kErrProgramNotFound = 2;
inline constexpr const char* kSoundRecorders[] = {"gnome-sound-recorder", "audacity"};

// The words of a command line: blanks and tabs separate them, double quotes
// group them, and a backslash counts only before a double quote (2n of them
// give n and the quote groups; 2n+1 give n and a literal quote). Within quotes
// "" is a literal quote.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// The current directory: "/" for the root, any other folder without a
// trailing slash; empty when it cannot be read. Linux has no short form.
std::string PATH();

}  // namespace lafrance::platform
