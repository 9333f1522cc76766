#pragma once
// The analytics service's events. The sink is the outside service: a phone build installs one
// over the platform's analytics; the desktop writes JSON lines (AnalyticsFile) in the save
// folder, and runs without a save folder keep the events in memory.
#include <memory>
#include <string>
#include <vector>

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// `params` are name/value pairs of the event.
    virtual void Send(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params) = 0;
};

class LocalAnalyticsSink final : public AnalyticsSink {
public:
    void Send(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params) override;
    std::vector<std::string> events;  // "event k=v k=v"
    static inline bool echo = false;
};

class CAnalytics {
public:
    static constexpr const char SELECT_CONTENT[] = "select_content";
    static constexpr const char LEVEL_UP[] = "level_up";

    static void LogEvent(int contentType);
    static void LogLevelUp(int Levelup);
    static void LogEvent(const std::string& contentType, const std::string& itemID);
    static void LogEvent(const std::string& contentType, const std::string& itemID, double value);

    static AnalyticsSink& Sink();
    static void Install(std::unique_ptr<AnalyticsSink> sink);
    /// The desktop's sink for a save folder: the JSON-lines file, or nothing when the settings
    /// switch analytics off.
    static void UseSaveFolder(const std::string& folder);
};
