#pragma once
#include <memory>
#include <string>

#include "engine/platform/Backend.h"
#include "engine/render/Sprite.h"

struct SDL_Window;

namespace engine {

class SdlRenderer;

/// The desktop backend: a resizable portrait window drawn at the device's pixel density.
/// Mouse and touch drive the one pointer (touch-emulated mouse events are dropped so a tap
/// never counts twice); Escape and the Android back key are Key::Back; F11 toggles full
/// screen; losing focus sends the application pause, regaining it the resume.
class SdlWindow : public Backend {
public:
    struct Options {
        std::string title = "Glimmerpop";
        int width = 540, height = 960;  // window points
        ArtRecipe icon;                 // drawn at 64 × 64
        bool pauseOnFocusLoss = true;
    };
    /// Null, after one line on stderr, when no display or renderer can be had.
    static std::unique_ptr<SdlWindow> Open(const Options& o);
    /// Starts SDL's video and checks that it reached a real display: without one SDL falls back
    /// to its offscreen or dummy driver and a window would run unseen. Those count only when
    /// SDL_VIDEODRIVER names them. False after one line on stderr.
    static bool ProbeDisplay();
    ~SdlWindow() override;

    bool PollEvents() override;
    Renderer* renderer() override;
    void Present() override;
    double Seconds() override;
    bool suspended() const override { return suspended_; }
    void Idle() override;
    bool TakeRedraw() override;
    bool vsync() const override;
    double refreshInterval() const override;
    void WaitEvents(double seconds) override;

    void ToggleFullscreen();

private:
    SdlWindow() = default;
    void UpdateScreen();
    void SetIcon(const ArtRecipe& icon);
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool pauseOnFocusLoss_ = true;
    bool suspended_ = false;
    bool redraw_ = true;
    long long touchFinger_ = -1;
};

}  // namespace engine
