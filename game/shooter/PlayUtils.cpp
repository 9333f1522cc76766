#include "game/shooter/PlayUtils.h"

PlayUtils* PlayUtils::instance = nullptr;

const engine::Template* PlayUtils::Effect(const std::string& name) const {
    const std::pair<const char*, const engine::Template*> table[] = {
        {"sphereExplosion", &sphereExplosion}, {"bombExplosion", &bombExplosion}, {"hiddenExplosion", &hiddenExplosion},
        {"colorExplosion", &colorExplosion},   {"GhostExplosion", &GhostExplosion}, {"Bomtime", &Bomtime},
    };
    for (auto& [n, t] : table)
        if (name == n) return *t ? t : nullptr;
    return nullptr;
}
