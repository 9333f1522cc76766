/*
 * Gathers small helpers for weighted choice, geometry and child lists, plus the handling of
 * outside links. OpenStore and RateGame both end in OpenLink, which checks the scheme before
 * anything is opened. The link then goes to the replaceable opener if one is set, otherwise to the
 * engine. Link addresses come from services.json, and a failed read is logged rather than thrown.
 */
#include "services/CUtils.h"

#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/ui/EventSystem.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"
#include "services/JobWorker.h"

namespace CUtils {

int ChooseRandomWithProbs(const std::vector<float>& probs) {
    float total = 0;
    for (float p : probs) total += p;
    float r = engine::Random::Range(0.f, total);
    for (size_t i = 0; i < probs.size(); ++i) {
        // Walks the weights, subtracting each one passed: for {1, 3} and a draw of 2, the first is
        // passed, leaving 1, and index 1 is chosen. The strict comparison keeps a weight of 0 from
        // matching a draw of 0.
        if (probs[i] > r) return static_cast<int>(i);
        r -= probs[i];
    }
    // Reached when no weight exceeded what was left of the draw. The cast comes before the
    // subtraction, so an empty list gives -1 instead of wrapping an unsigned size.
    return static_cast<int>(probs.size()) - 1;
}

engine::Vector3 GetMiddlePoint(engine::Vector3 begin, engine::Vector3 end, float delta) {
    const engine::Vector3 d = end - begin;
    // The direction turned a quarter: from (0, 0) to (4, 0) the normal is (0, 1), so a delta of 1
    // gives (2, 1).
    const engine::Vector3 normal = engine::Vector3{-d.y, d.x, 0}.Normalized();
    return (begin + end) * 0.5f + normal * delta;
}

std::vector<engine::Transform*> GetChildren(const engine::Transform& parent) { return parent.children(); }

std::vector<engine::Transform*> GetActiveChildren(const engine::Transform& parent) {
    std::vector<engine::Transform*> out;
    for (engine::Transform* c : parent.children())
        if (c->gameObject().activeSelf()) out.push_back(c);
    return out;
}

bool IsPointerOverUIObject() { return engine::EventSystem::IsPointerOverUI(); }

namespace {

std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

bool IsAcceptedLink(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "market://"})
        if (url.rfind(scheme, 0) == 0) return url.size() > std::strlen(scheme);
    return false;
}

}  // namespace

std::string StoreLink() {
    // The file is read on the first call only, and a failed read is kept as well, so a corrected
    // setting takes effect after a restart.
    static std::string link = [] {
        const std::string path = engine::DataPath("services.json");
        try {
            auto j = nlohmann::json::parse(engine::ReadTextFile(path));
            return j.at("storeUrl").get<std::string>();
        } catch (const std::exception& e) {
            std::cerr << path << ": no usable \"storeUrl\" (" << e.what() << "); the store page cannot be opened.\n";
            return std::string();
        }
    }();
    return link;
}

void SetLinkOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

void OpenLink(const std::string& url) {
    if (!IsAcceptedLink(url)) {
        std::cerr << "OpenLink: refusing link \"" << url << "\" (expected an http(s) or market link).\n";
        return;
    }
    if (Opener()) {
        Opener()(url);
    } else {
        engine::OpenURL(url);
    }
}

void OpenStore() { OpenLink(StoreLink()); }

std::string LinkSetting(const std::string& key) {
    // Unlike StoreLink, this reads the file again on each call.
    const std::string path = engine::DataPath("services.json");
    try {
        auto j = nlohmann::json::parse(engine::ReadTextFile(path));
        return j.at(key).get<std::string>();
    } catch (const std::exception& e) {
        std::cerr << path << ": no usable \"" << key << "\" (" << e.what() << ").\n";
        return std::string();
    }
}

void RateGame() {
    if (JobWorker::instance) JobWorker::instance->onLink2Store.Raise();
    OpenStore();
    // OpenStore reports no result, so the flag records that rating was requested, not that a page
    // was opened.
    CPlayerPrefs::SetBool(PersistedKeys::RATE_GAME.Key(), true);
}

}  // namespace CUtils
