#pragma once
// The in-app purchase service as the game calls it. A purchase is asynchronous: the adapter
// reports a completed one through onPurchased with the product id. The local adapter is never
// initialised, so every purchase logs its refusal and grants nothing.
#include <memory>
#include <string>
#include <vector>

#include "meta/progress/IAPItem.h"
#include "services/Event.h"

class Purchaser {
public:
    virtual ~Purchaser() = default;

    static Purchaser& Get();
    static void Install(std::unique_ptr<Purchaser> purchaser);

    /// The product that switches interstitials off when bought.
    static constexpr const char NO_ADS_PRODUCT[] = "glimmerpop.ruby5";

    /// The catalogue, in the shop's order.
    std::vector<IAPItem> iapItems = DefaultItems();

    virtual bool IsInitialized() const = 0;
    /// Starts buying the item at `index` of iapItems; an index outside it is logged and ignored.
    void BuyProduct(int index);
    virtual void BuyProductID(const std::string& productId) = 0;

    /// The purchase event: credits a consumable's rubies, marks the player as a buyer, applies
    /// the no-ads rule. Adapters call it when the service reports success.
    void ProcessPurchase(const std::string& productId);
    /// Raised after ProcessPurchase with the product id.
    Event<std::string> onPurchased;

    static std::vector<IAPItem> DefaultItems();
};

class LocalPurchaser final : public Purchaser {
public:
    bool IsInitialized() const override { return false; }
    void BuyProductID(const std::string& productId) override;

    std::vector<std::string> calls;
    static inline bool echo = true;
};
