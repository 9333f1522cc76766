#pragma once
// Shared helpers: random choices, geometry, children, the store page. The preference helpers
// (action times, flags, counters) live in CUtilsPrefs.h and are part of the same namespace.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "services/CUtilsPrefs.h"

namespace engine {
class Transform;
}

namespace CUtils {

/// A uniformly chosen element; throws for an empty list.
template <class T>
const T& GetRandom(const std::vector<T>& items) {
    if (items.empty()) throw std::invalid_argument("CUtils::GetRandom needs a non-empty list to choose from.");
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

/// Index drawn with probability proportional to its weight; the last index when no weight
/// exceeds the draw (all weights 0), −1 for an empty list.
int ChooseRandomWithProbs(const std::vector<float>& probs);

/// The midpoint of begin and end moved by `delta` along (−dy, dx, 0) normalised.
engine::Vector3 GetMiddlePoint(engine::Vector3 begin, engine::Vector3 end, float delta);

/// An interface element lies under the current pointer position.
bool IsPointerOverUIObject();

template <class T>
void Swap(T& a, T& b) {
    std::swap(a, b);
}

std::vector<engine::Transform*> GetChildren(const engine::Transform& parent);
std::vector<engine::Transform*> GetActiveChildren(const engine::Transform& parent);

/// The game's store page, the "storeUrl" setting of data/services.json.
std::string StoreLink();
/// Opens the store page: in the desktop browser when a real display is up, otherwise the link
/// is only written to the log. Links that are not http(s) or market links are refused.
void OpenStore();
/// Opens any http(s) or market link the same way; other links are refused with a log line.
void OpenLink(const std::string& url);
/// A link setting of data/services.json ("" with a log line when it is missing).
std::string LinkSetting(const std::string& key);
/// Replaces how links are opened (tests, other platforms); an empty function restores the default.
void SetLinkOpener(std::function<void(const std::string&)> opener);

/// The rating action: tells JobWorker's store-link listeners, opens the store page and
/// remembers that the game was rated.
void RateGame();

}  // namespace CUtils
