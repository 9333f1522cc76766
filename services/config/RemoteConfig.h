#pragma once
// Where the game configuration and the promotion list come from: the shipped records in data/,
// replaced by the cached ones ("game_config_" / "promotes_" + API version) when present and
// valid. With a server root set, StartFetch downloads "/config.txt" and "/promote.txt" under
// root + "/" + API version on a worker thread; PollFetch, on the frame loop, validates each text
// as a level record is validated and only then caches and uses it. A failed or bad download
// keeps the record in use.
#include <string>
#include <vector>

#include "services/config/GameConfig.h"

struct Promotion {
    std::string package;
    std::string name;
    std::string message;
};

class RemoteConfig {
public:
    static const GameConfig& Current();
    static const std::vector<Promotion>& Promotions();
    /// Reads the shipped and cached records again (after a store or data change).
    static void Reload();

    /// A configuration text as it may be used: FromJson's checks, "rewardedVideoPeriod"
    /// present and every count within reason. Throws std::runtime_error naming the fault.
    static GameConfig ParseConfig(const std::string& text);
    /// A promotion list: a JSON array of objects with a non-empty "package" and "name".
    static std::vector<Promotion> ParsePromotions(const std::string& text);

    /// Validates `text`; when good, caches it and makes it current. `error` says why not.
    static bool ApplyConfigText(const std::string& text, std::string& error);
    static bool ApplyPromotionsText(const std::string& text, std::string& error);

    /// Starts the download when a server root is set and none is running; false otherwise.
    static bool StartFetch();
    /// Takes a finished download's results (call on the frame loop); true once one was taken.
    static bool PollFetch();
    static bool Fetching();
    /// Waits for a running download to end (tests, shutdown).
    static void WaitForFetch();
};

