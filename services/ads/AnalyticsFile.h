#pragma once
// Analytics events as JSON lines in a file in the save folder: {"time", "event", "params",
// "install"}. "install" is a hash of a random token kept in the save, never a device id; no
// event carries personal data. When a line would take the file past `maxBytes` the file is
// rotated (analytics.jsonl -> analytics.1.jsonl -> ...), keeping `keepFiles` files in all.
#include <string>

#include "services/ServiceSettings.h"
#include "services/ads/CAnalytics.h"

class AnalyticsFile final : public AnalyticsSink {
public:
    AnalyticsFile(std::string folder, AnalyticsSettings settings);
    void Send(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params) override;

    const std::string& path() const { return path_; }
    /// The path of the k-th older file (k >= 1).
    std::string RotatedPath(int k) const;
    /// The pseudonymous install id the lines carry.
    static std::string InstallHash();

private:
    void Rotate();
    std::string folder_, path_;
    AnalyticsSettings settings_;
};
