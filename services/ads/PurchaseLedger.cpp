/*
 * Keeps the purchase records as one JSON array in a single preference string. Find and Put parse
 * the whole array afresh through Load, and Put hands the changed list to Store, which trims and
 * saves it, so no copy is held here between calls.
 */
#include "services/ads/PurchaseLedger.h"

#include <algorithm>
#include <iostream>

#include <nlohmann/json.hpp>

#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

std::vector<PurchaseLedger::Record> PurchaseLedger::Load() {
    const auto& k = PersistedKeys::PURCHASE_LEDGER;
    std::vector<Record> out;
    try {
        auto j = nlohmann::json::parse(CPlayerPrefs::GetString(k.Key(), std::string(k.stringDefault)));
        for (const auto& e : j) {
            Record r;
            r.transactionId = e.at("transaction").get<std::string>();
            r.productId = e.at("product").get<std::string>();
            // A record without these two fields reads as pending with a balance of 0, while a
            // missing transaction or product throws and ends the whole load.
            r.balanceBefore = e.value("before", 0);
            r.credited = e.value("credited", false);
            out.push_back(std::move(r));
        }
    } catch (const std::exception& e) {
        // A damaged ledger is kept as it is (nothing overwrites it until the next purchase).
        std::cerr << "purchase ledger: unreadable (" << e.what() << "); treating it as empty.\n";
        // Records parsed before the error are dropped too, so a caller gets the full list or none.
        out.clear();
    }
    return out;
}

void PurchaseLedger::Store(const std::vector<Record>& records) {
    std::vector<Record> kept = records;
    size_t credited = size_t(std::count_if(kept.begin(), kept.end(), [](const Record& r) { return r.credited; }));
    // Put appends, so the front is oldest: with 201 credited records the first credited one goes,
    // and pending ones are stepped over.
    for (auto it = kept.begin(); it != kept.end() && credited > KEEP;) {
        if (it->credited) {
            it = kept.erase(it);
            --credited;
        } else {
            ++it;
        }
    }
    nlohmann::json j = nlohmann::json::array();
    for (const auto& r : kept)
        j.push_back({{"transaction", r.transactionId}, {"product", r.productId}, {"before", r.balanceBefore},
                     {"credited", r.credited}});
    CPlayerPrefs::SetString(PersistedKeys::PURCHASE_LEDGER.Key(), j.dump());
    CPlayerPrefs::Save();
}

std::optional<PurchaseLedger::Record> PurchaseLedger::Find(const std::string& transactionId) {
    for (auto& r : Load())
        if (r.transactionId == transactionId) return r;
    return std::nullopt;
}

void PurchaseLedger::Put(const Record& r) {
    auto all = Load();
    auto it = std::find_if(all.begin(), all.end(), [&](const Record& e) { return e.transactionId == r.transactionId; });
    // Overwriting in place keeps one record per transaction and its age in the list.
    if (it != all.end()) *it = r;
    else all.push_back(r);
    Store(all);
}
