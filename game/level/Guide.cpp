#include "game/level/Guide.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/level/ChainServices.h"
#include "game/level/MainController.h"
#include "game/level/PanelPlacement.h"
#include "services/Timer.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

void Guide::Show() {
    if (content && width > 0 && MainController::instance) {
        // Over the board where it hides the least of the chain.
        engine::Vector3 at = content->transform().localPosition();
        at.y = ClearPanelY(MainController::instance->attacks, width, height, at.y, PANEL_LOW, PANEL_HIGH);
        content->transform().SetLocalPosition(at);
    }
    if (content) content->SetActive(true);
    if (autoHideAfterTime != -1) Timer::Schedule(*this, autoHideAfterTime, [this] { Done(); });
}

void Guide::Done() {
    if (content) content->SetActive(false);
    CPlayerPrefs::SetBool(DoneKey(type), true);
}

const char* Guide::TypeName(Type t) {
    static const char* const names[] = {"SwitchBalls", "TipSkipBall", "TipSwitchBalls", "boss",     "bossxanh",
                                        "ngaunhien",   "lua",         "khicau",         "bang",     "bossbang",
                                        "bossbien",    "banhno",      "bomtime"};
    int i = static_cast<int>(t);
    return i >= 0 && i < 13 ? names[i] : "unknown";
}

std::string Guide::DoneKey(Type t) { return PersistedKeys::IS_GUIDE_DONE.For(TypeName(t)); }

std::optional<Guide::Type> GuideForLevel(int level) {
    using T = Guide::Type;
    static const std::pair<T, std::vector<int>> table[] = {
        {T::TipSkipBall, {2, 4}},
        {T::TipSwitchBalls, {5, 7, 34444}},
        {T::boss, {110, 120, 130, 140, 150, 160, 170}},
        {T::bossxanh, {10, 20, 30, 40, 50, 60, 70}},
        {T::khicau, {2300, 8000, 30000}},
        {T::bang, {2500, 3500, 7000}},
        {T::bossbang, {210, 220, 230, 240, 250, 260}},
        {T::bossbien, {6, 19}},
        {T::banhno, {1200, 1400, 1600, 1800, 2000}},
        {T::bomtime, {35, 1340, 2190, 3130, 6900, 10000, 83000, 85100}},
    };
    for (const auto& [type, levels] : table)
        for (int l : levels)
            if (l == level) return type;
    return std::nullopt;
}
