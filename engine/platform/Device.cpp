/*
 * Passes small requests on to SDL and prints a link instead of opening it when no visible video
 * driver runs.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cstring>
#include <iostream>

namespace engine {

bool HasRealDisplay() {
    // Asking for the driver makes sense only once video is up; before that the answer is false.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void OpenURL(const std::string& url) {
    if (!HasRealDisplay()) {
        std::cout << "open link: " << url << "\n";
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "could not open " << url << ": " << SDL_GetError() << "\n";
}

bool ShowErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

void KeepScreenOn() {
    // Without video there is no screen saver to hold off.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

}  // namespace engine
