#pragma once
// The purchase adapter: the catalogue (iapItems, from data/services.json), buying by index or
// id, and the purchase event that credits a product exactly once (PurchaseLedger) before the
// store is told it is complete. The no-ads product is the one marked "removesAds" in the data.
#include <memory>
#include <string>
#include <vector>

#include "meta/progress/IAPItem.h"
#include "services/Event.h"
#include "services/ServiceSettings.h"
#include "services/ads/StoreService.h"

class Purchaser final : public StoreListener {
public:
    /// The adapter, created over its store (the test store unless Install chose another) and
    /// started on first use.
    static Purchaser& Get();
    /// The adapter if one is running, never creating one: for code that only lets go of it,
    /// which may run while scenes are torn down at exit. Null after exit's teardown of it.
    static Purchaser* Existing();
    /// Replaces the adapter with a new one over `store`; null brings back the test store.
    static void Install(std::unique_ptr<StoreService> store);

    Purchaser(std::unique_ptr<StoreService> store, std::vector<ProductSetting> catalogue);
    ~Purchaser() override;

    /// The catalogue, in the shop's order.
    std::vector<IAPItem> iapItems;
    /// Prices and flags of the same products.
    std::vector<ProductSetting> products;

    /// Finishes purchases a kill interrupted, then initialises the store with the catalogue.
    void Start();
    bool IsInitialized() const;
    void BuyProduct(int index);
    void BuyProductID(const std::string& productId);
    /// Asks the store for the restorable products the player owns (the no-ads product).
    void RestorePurchases();
    /// The id of the product that switches interstitials off; empty when the data names none.
    std::string NoAdsProductId() const;
    /// The product's name as the shop and the store card show it ("120 rubies").
    std::string TitleOf(const std::string& productId) const;

    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    bool ProcessPurchase(const std::string& productId, const std::string& transactionId) override;
    void OnPurchaseFailed(const std::string& productId, const std::string& reason) override;
    void OnPurchaseRestored(const std::string& productId, const std::string& transactionId) override;

    /// Raised after a purchase was credited, with the product id.
    Event<std::string> onPurchased;
    /// Raised when a purchase could not start or failed, with the reason.
    Event<std::string> onPurchaseFailed;
    /// Raised for each product a restore gave back.
    Event<std::string> onRestored;

    /// The log lines, newest last (the first 1024), for tests and --verbose.
    std::vector<std::string> calls;
    static inline bool echo = true;

    /// The localized text of PURCHASE_SUCCESSFUL.
    static std::string PurchaseSuccessfulText();

private:
    void Log(const std::string& line);
    const ProductSetting* Find(const std::string& productId) const;
    void Credit(const ProductSetting* p, bool creditRubies);
    void RecoverInterrupted();

    std::unique_ptr<StoreService> store_;
    bool initialized_ = false;
};
