#pragma once
// The purchases the game has credited, kept in the save so that each paid transaction is
// credited exactly once. A transaction is recorded (with the balance before it) before anything
// is credited and marked credited after; a record left unmarked by a kill is finished on the
// next start, and the balance it recorded tells whether the credit had already landed.
#include <optional>
#include <string>
#include <vector>

class PurchaseLedger {
public:
    struct Record {
        std::string transactionId;
        std::string productId;
        int balanceBefore = 0;
        bool credited = false;
    };

    static std::vector<Record> Load();
    static void Store(const std::vector<Record>& records);
    static std::optional<Record> Find(const std::string& transactionId);
    /// Writes (or rewrites) one record and makes it durable.
    static void Put(const Record& r);
    /// Credited records kept; the oldest credited go first, pending ones never.
    static constexpr size_t KEEP = 200;
};
