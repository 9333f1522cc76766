/*
 * Finds the two DejaVu Sans files, opens them through SDL_ttf on demand and measures lines of
 * text, out of one state shared by the whole process. Drawing and measuring go through Available,
 * which runs Init; opened fonts and measured lines are then kept in maps. Where no font is to be
 * had, or the estimate is forced, the lookup gives null and measuring falls back to arithmetic.
 * Shutdown empties the state, so a later query starts again from the search for the files.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

namespace {

struct FontState {
    bool triedInit = false;
    bool ok = false;
    bool forceEstimate = false;
    std::string regular, bold;
    std::map<std::tuple<int, bool, int>, TTF_Font*> open;  // by size, weight and outline
    // Lines measured by the font, by text, size and weight: texts are laid out every frame.
    std::map<std::tuple<std::string, int, bool>, Vector2> measured;
};

constexpr std::size_t kMeasuredKept = 4096;

FontState& State() {
    // Init reaches this static before it registers its exit handler, so at exit the handler runs
    // first and still finds the maps alive.
    static FontState s;
    return s;
}

std::string FindFont(const char* file) {
    std::vector<std::string> dirs;
    // The environment's folder is searched first and so wins over the system ones.
    if (const char* d = std::getenv("GP_FONT_DIR")) dirs.emplace_back(d);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/local/share/fonts");
    for (const auto& d : dirs) {
        std::error_code ec;
        const std::string p = d + "/" + file;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return "";
}

bool Init() {
    FontState& s = State();
    if (s.triedInit) return s.ok;
    // Set before the search, so a failure is remembered too: the message comes once and the
    // folders are not searched again until Shutdown resets the flag.
    s.triedInit = true;
    s.regular = FindFont("DejaVuSans.ttf");
    s.bold = FindFont("DejaVuSans-Bold.ttf");
    if (s.regular.empty() || s.bold.empty()) {
        std::fprintf(stderr,
                     "glimmerpop: font DejaVuSans.ttf / DejaVuSans-Bold.ttf not found (install fonts-dejavu-core); "
                     "texts are not drawn\n");
        return false;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "glimmerpop: SDL_ttf failed to start (%s); texts are not drawn\n", TTF_GetError());
        return false;
    }
    s.ok = true;
    // Fonts hold FreeType memory: close them before the program ends.
    static const bool registered = (std::atexit([] { Fonts::Shutdown(); }), true);
    (void)registered;
    return true;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts as
// one.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string Fonts::Path(bool bold) {
    Init();
    return bold ? State().bold : State().regular;
}

bool Fonts::Available() { return !State().forceEstimate && Init(); }

TTF_Font* Fonts::Get(int pixelSize, bool bold) { return Outlined(pixelSize, bold, 0); }

TTF_Font* Fonts::Outlined(int pixelSize, bool bold, int outlinePx) {
    if (!Available() || pixelSize <= 0) return nullptr;
    FontState& s = State();
    // A negative outline shares the key of the plain font.
    const auto key = std::make_tuple(pixelSize, bold, std::max(0, outlinePx));
    auto it = s.open.find(key);
    if (it != s.open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? s.bold : s.regular).c_str(), pixelSize);
    if (!f) std::fprintf(stderr, "glimmerpop: cannot open font at size %d: %s\n", pixelSize, TTF_GetError());
    if (f && outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    // A null is kept as well, so a size that failed to open is neither retried nor reported again.
    s.open[key] = f;
    return f;
}

Vector2 Fonts::MeasureLine(const std::string& line, int pixelSize, bool bold) {
    if (TTF_Font* f = Get(pixelSize, bold)) {
        FontState& s = State();
        auto key = std::make_tuple(line, pixelSize, bold);
        if (auto it = s.measured.find(key); it != s.measured.end()) return it->second;
        int w = 0, h = 0;
        // An empty line skips the measuring call and gets width 0, but still the font's full line
        // height.
        if (line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) {
            if (s.measured.size() >= kMeasuredKept) s.measured.clear();  // a counting score makes new lines all the time
            return s.measured[std::move(key)] = {static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(f))};
        }
    }
    // DejaVu Sans averages a little over half an em per character; its line is ~1.17 em.
    const float advance = pixelSize * (bold ? 0.62f : 0.56f);
    // At 10 px regular, "abc" gives 3 * 5.6 = 16.8 wide and 11.7 rounded up to 12 high. A line the
    // font fails to measure ends here too, and is not kept.
    return {advance * static_cast<float>(CodePoints(line)), std::ceil(pixelSize * 1.17f)};
}

void Fonts::ForceEstimate(bool on) {
    State().forceEstimate = on;
    State().measured.clear();
}

// Fonts are closed before TTF_Quit, and pointers handed out by Get or Outlined are dead
// afterwards.
void Fonts::Shutdown() {
    FontState& s = State();
    for (auto& [k, f] : s.open)
        if (f) TTF_CloseFont(f);
    s.open.clear();
    s.measured.clear();
    if (s.ok && TTF_WasInit()) TTF_Quit();
    s.ok = false;
    s.triedInit = false;
}

}  // namespace engine
