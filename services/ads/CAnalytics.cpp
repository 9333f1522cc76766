/*
 * Formats the game's events as name and value pairs and hands them to one replaceable sink. The
 * logging calls go through Sink(), which creates an in-memory sink when none is installed.
 */
#include "services/ads/CAnalytics.h"
#include "engine/core/Log.h"

#include <cstdio>

#include "meta/progress/CPlayerPrefs.h"
#include "services/ServiceSettings.h"
#include "services/ads/AnalyticsFile.h"

namespace {
std::unique_ptr<AnalyticsSink>& Slot() {
    static std::unique_ptr<AnalyticsSink> s;
    return s;
}
}  // namespace

AnalyticsSink& CAnalytics::Sink() {
    auto& s = Slot();
    if (!s) s = std::make_unique<LocalAnalyticsSink>();
    return *s;
}

// The previous sink is destroyed here, so a reference from Sink() must not be kept across this
// call. Installing null makes the next Sink() build the in-memory one.
void CAnalytics::Install(std::unique_ptr<AnalyticsSink> sink) { Slot() = std::move(sink); }

namespace {
// Discards events. It has to be installed when analytics is off, because an empty slot would make
// Sink() start collecting in memory.
struct NoAnalytics final : AnalyticsSink {
    void Send(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {}
};
}  // namespace

void CAnalytics::UseSaveFolder(const std::string& folder) {
    const auto& s = ServiceSettings::Get().analytics;
    if (s.enabled) Install(std::make_unique<AnalyticsFile>(folder, s));
    else Install(std::make_unique<NoAnalytics>());
}

void CAnalytics::LogEvent(int contentType) {
    // A contentType of 12 is sent as "Level:12".
    Sink().Send(SELECT_CONTENT, {{"content_type", "Level:" + std::to_string(contentType)}});
}
void CAnalytics::LogLevelUp(int Levelup) { Sink().Send(LEVEL_UP, {{"level", "LevelUp:" + std::to_string(Levelup)}}); }
void CAnalytics::LogEvent(const std::string& contentType, const std::string& itemID) {
    Sink().Send(SELECT_CONTENT, {{"content_type", contentType}, {"item_id", itemID}});
}
void CAnalytics::LogEvent(const std::string& contentType, const std::string& itemID, double value) {
    Sink().Send(SELECT_CONTENT,
                {{"content_type", contentType}, {"item_id", itemID}, {"value", CPlayerPrefs::DoubleToString(value)}});
}

void LocalAnalyticsSink::Send(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params) {
    std::string line = event;
    for (auto& [k, v] : params) line += " " + k + "=" + v;
    // Events after the first 1024 are not kept, but are still echoed when echo is on.
    if (events.size() < 1024) events.push_back(line);
    if (echo) engine::DebugLog("[analytics] " + line + " (not sent: no analytics service)");
}
