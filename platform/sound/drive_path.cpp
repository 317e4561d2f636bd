#include "sound.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "ascii.h"
#include "cp1252.h"
#include "environment.h"

namespace lafrance::platform {
namespace fs = std::filesystem;

namespace {

// Case folding as Windows applies it to the letters cp1252 can hold.
char32_t foldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    switch (c) {
        case 0x0160: return 0x0161;  // Š
        case 0x0152: return 0x0153;  // Œ
        case 0x017D: return 0x017E;  // Ž
        case 0x0178: return 0x00FF;  // Ÿ
        default: return c;
    }
}

std::u32string foldedFromCp1252(std::string_view cp) {
    std::u32string out;
    for (char ch : cp) out += foldCase(cp1252::toUnicode(static_cast<unsigned char>(ch)));
    return out;
}

// Names on disk are normally UTF-8; one that is not is taken as cp1252 bytes.
std::u32string foldedFromDiskName(std::string_view name) {
    std::u32string out;
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = cp1252::decodeUtf8(name, i);
        if (c == 0xFFFD) return foldedFromCp1252(name);
        out += foldCase(c);
    }
    return out;
}

// The entry of `dir` that `component` names: the exact name if present, else
// the smallest name equal to it without regard to case.
std::optional<fs::path> findEntry(const fs::path& dir, std::string_view component) {
    const std::string exact = cp1252::toUtf8(component);
    const std::u32string wanted = foldedFromCp1252(component);
    std::optional<std::string> best;
    std::error_code ec;
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == exact || name == component) return dir / name;
        if (foldedFromDiskName(name) == wanted && (!best || name < *best)) best = name;
    }
    if (!best) return std::nullopt;
    return dir / *best;
}

// The components below the drive, with "." and empty ones dropped and ".."
// applied, never above the drive itself.
std::vector<std::string_view> normalisedComponents(std::string_view rest) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view part = rest.substr(start, end - start);
        if (end == rest.size()) {
            // Windows drops trailing spaces and dots of the last component.
            while (!part.empty() && (part.back() == ' ' || part.back() == '.')) part.remove_suffix(1);
        }
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::optional<fs::path> drivesRoot() {
    if (const char* drives = nonEmptyEnv("LA_FRANCE_DRIVES")) return fs::path(drives);
    const char* data = nonEmptyEnv("XDG_DATA_HOME");
    if (data != nullptr && fs::path(data).is_absolute()) return fs::path(data) / "la-france" / "drives";
    if (const char* home = nonEmptyEnv("HOME")) return fs::path(home) / ".local" / "share" / "la-france" / "drives";
    return std::nullopt;
}

std::optional<fs::path> resolveDrivePath(std::string_view windowsPath, const fs::path& root) {
    if (windowsPath.size() < 2 || !ascii::isLetter(windowsPath[0]) || windowsPath[1] != ':') return std::nullopt;
    const char letter = ascii::toLower(windowsPath[0]);
    fs::path current = root / std::string(1, letter);
    std::error_code ec;
    if (!fs::is_directory(current, ec)) return std::nullopt;
    for (std::string_view part : normalisedComponents(windowsPath.substr(2))) {
        if (!fs::is_directory(current, ec)) return std::nullopt;
        auto next = findEntry(current, part);
        if (!next) return std::nullopt;
        current = std::move(*next);
    }
    return current;
}

std::optional<fs::path> resolveDrivePath(std::string_view windowsPath) {
    const auto root = drivesRoot();
    if (!root) return std::nullopt;
    return resolveDrivePath(windowsPath, *root);
}

}  // namespace lafrance::platform
