#pragma once
// The in-app purchase service as a platform provides it. A phone build implements this over
// the platform's billing library; TestStore is the local one. Every callback arrives on the
// main thread. A paid purchase is handed to ProcessPurchase, and handed again on every start
// until the listener has answered true for it (then the service finishes the transaction).
#include <string>
#include <vector>

#include "meta/progress/IAPItem.h"

struct StoreProduct {
    std::string id;
    IAPItem::ProductType type = IAPItem::ProductType::Consumable;
    std::string title;  // as the store names it
    std::string price;  // as the store shows it
    /// Owned for good: the store gives it back on a restore.
    bool restorable = false;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    /// True when the purchase is processed (complete); false leaves it pending for a later start.
    virtual bool ProcessPurchase(const std::string& productId, const std::string& transactionId) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
    /// A restorable product the player owns, given back by RestorePurchases.
    virtual void OnPurchaseRestored(const std::string& productId, const std::string& transactionId) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    virtual void Initialize(const std::vector<StoreProduct>& catalogue, StoreListener& listener) = 0;
    virtual bool IsInitialized() const = 0;
    /// The product is in the catalogue and can be bought now.
    virtual bool CanPurchase(const std::string& productId) const = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void RestorePurchases() = 0;
};
