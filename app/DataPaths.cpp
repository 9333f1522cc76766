/*
 * Builds an ordered list of folders, picks the first one that passes a check on disk, and words
 * the failure from such a list. The three public functions share no state: the list goes in as an
 * argument, so handing one result of DataDirCandidates to both FindDataDir and MissingDataMessage
 * makes the message name exactly the folders tried.
 */
#include "app/DataPaths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#ifndef GP_INSTALL_DATA_RELATIVE
#define GP_INSTALL_DATA_RELATIVE "../share/glimmerpop"
#endif
#ifndef GP_INSTALL_DATA_DIR
#define GP_INSTALL_DATA_DIR "/usr/local/share/glimmerpop"
#endif

namespace fs = std::filesystem;

namespace {

std::string ProgramFolder() {
    char* base = SDL_GetBasePath();  // ends with a separator; null when the platform cannot tell
    if (!base) return {};
    std::string dir = base;
    // SDL allocated the string, so it goes back through SDL_free, after the copy is made.
    SDL_free(base);
    return dir;
}

// A folder counts as game data when it has the level records and the settings the game reads first.
bool HoldsGameData(const fs::path& dir) {
    // With an error code passed in, a missing or unreadable folder yields false instead of an
    // exception.
    std::error_code ec;
    return fs::is_directory(dir / "levels", ec) && fs::is_regular_file(dir / "settings.json", ec);
}

}  // namespace

std::vector<std::string> DataDirCandidates(const std::string& explicitDir) {
    // An explicit folder has no fallback: if it holds no data the search fails rather than quietly
    // using another copy.
    if (!explicitDir.empty()) return {explicitDir};
    std::vector<std::string> dirs;
    if (const std::string base = ProgramFolder(); !base.empty()) {
        dirs.push_back((fs::path(base) / "data").lexically_normal().string());
        // Folds ".." in the text alone, without touching the disk: /opt/g/bin/ with the default
        // above gives /opt/g/share/glimmerpop.
        dirs.push_back((fs::path(base) / GP_INSTALL_DATA_RELATIVE).lexically_normal().string());
    }
    const std::string installed = fs::path(GP_INSTALL_DATA_DIR).lexically_normal().string();
    // A program in /usr/local/bin reaches the default install folder by both routes; it is listed
    // once.
    bool seen = false;
    for (const std::string& d : dirs) seen = seen || d == installed;
    if (!seen) dirs.push_back(installed);
    return dirs;
}

std::optional<std::string> FindDataDir(const std::vector<std::string>& candidates) {
    for (const std::string& d : candidates)
        if (HoldsGameData(d)) return d;
    return std::nullopt;
}

std::string MissingDataMessage(const std::vector<std::string>& candidates) {
    std::string m = "glimmerpop: no game data found (a folder with levels/ and settings.json); looked in ";
    for (size_t i = 0; i < candidates.size(); ++i) m += (i ? ", " : "") + candidates[i];
    return m + "; give the folder with --data DIR";
}
