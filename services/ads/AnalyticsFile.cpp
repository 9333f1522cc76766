/*
 * Turns each analytics event into one line of JSON appended to a file in the given folder. Send
 * builds the line with a UTC time and the install hash, rotates the files if the line would pass
 * the size limit, then opens the file just for that write.
 */
#include "services/ads/AnalyticsFile.h"


#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/crypto/Crypto.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

namespace fs = std::filesystem;

namespace {

std::string Hex(const unsigned char* b, size_t n) {
    std::string s;
    char h[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(h, sizeof h, "%02x", b[i]);
        s += h;
    }
    return s;
}

std::string UtcNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::string folder, AnalyticsSettings settings)
    : folder_(std::move(folder)), path_((fs::path(folder_) / "analytics.jsonl").string()), settings_(settings) {}

std::string AnalyticsFile::RotatedPath(int k) const {
    return (fs::path(folder_) / ("analytics." + std::to_string(k) + ".jsonl")).string();
}

std::string AnalyticsFile::InstallHash() {
    const std::string key = PersistedKeys::ANALYTICS_INSTALL.Key();
    std::string token = CPlayerPrefs::GetString(key);
    // The first use stores 16 random bytes as 32 hex digits. If no random bytes can be had, the id
    // is empty and nothing is stored, so a later call tries again.
    if (token.empty()) {
        unsigned char b[16];
        if (!engine::crypto::RandomBytes(b, sizeof b)) return {};
        token = Hex(b, sizeof b);
        CPlayerPrefs::SetString(key, token);
    }
    const std::string salted = "glimmerpop-analytics:" + token;
    const engine::crypto::Sha256Digest digest = engine::crypto::Sha256(salted);
    // Eight bytes of the digest give an id of 16 hex digits.
    return Hex(digest.data(), 8);
}

void AnalyticsFile::Rotate() {
    std::error_code ec;
    const int older = settings_.keepFiles - 1;
    if (older <= 0) {
        fs::remove(path_, ec);
        return;
    }
    fs::remove(RotatedPath(older), ec);
    // With keepFiles = 3, file 2 has just been removed, 1 becomes 2, and the current file becomes
    // 1. Working from the highest number down keeps a rename from overwriting a file not yet
    // moved.
    for (int k = older - 1; k >= 1; --k)
        if (fs::exists(RotatedPath(k), ec)) fs::rename(RotatedPath(k), RotatedPath(k + 1), ec);
    fs::rename(path_, RotatedPath(1), ec);
}

void AnalyticsFile::Send(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params) {
    if (!settings_.enabled) return;
    nlohmann::json p = nlohmann::json::object();
    for (auto& [k, v] : params) p[k] = v;
    const std::string line =
        nlohmann::json{{"time", UtcNow()}, {"event", event}, {"params", p}, {"install", InstallHash()}}.dump() + "\n";
    std::error_code ec;
    const auto size = fs::exists(path_, ec) ? fs::file_size(path_, ec) : 0;
    // An empty or absent file is not rotated, so a single line longer than the limit is still
    // written.
    if (!ec && size > 0 && static_cast<long>(size + line.size()) > settings_.maxBytes) Rotate();
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (!out || !(out << line)) std::cerr << "analytics: cannot write " << path_ << "; the event is dropped.\n";
}
