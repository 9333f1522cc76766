#pragma once
// The analytics service's two events. The local sink records and logs them; an adapter that
// sends them comes with the outside services.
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
    static void LogEvent(int contentType);
    static void LogLevelUp(int Levelup);
    static void LogEvent(const std::string& contentType, const std::string& itemID);
    static void LogEvent(const std::string& contentType, const std::string& itemID, double value);

    static AnalyticsSink& Sink();
    static void Install(std::unique_ptr<AnalyticsSink> sink);
};
