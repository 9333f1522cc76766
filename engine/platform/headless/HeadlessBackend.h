#pragma once
#include <memory>

#include "engine/platform/Backend.h"

namespace engine {

class SdlRenderer;

/// No window, no display: the screen is a size in memory. A software renderer into a memory
/// surface is made only when something must be drawn (a screenshot).
class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height);
    ~HeadlessBackend() override;

    bool PollEvents() override { return true; }
    /// Made on first use; null (after one line on stderr) when SDL cannot draw.
    Renderer* renderer() override;
    void Present() override {}
    double Seconds() override;

private:
    int width_, height_;
    bool tried_ = false;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
