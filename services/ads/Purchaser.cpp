#include "services/ads/Purchaser.h"
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/storage/KeyValueStore.h"
#include "meta/progress/CurrencyController.h"
#include "services/CUtilsPrefs.h"

namespace {
std::unique_ptr<Purchaser>& Slot() {
    static std::unique_ptr<Purchaser> p;
    return p;
}
}  // namespace

Purchaser& Purchaser::Get() {
    auto& s = Slot();
    if (!s) s = std::make_unique<LocalPurchaser>();
    return *s;
}

void Purchaser::Install(std::unique_ptr<Purchaser> purchaser) { Slot() = std::move(purchaser); }

std::vector<IAPItem> Purchaser::DefaultItems() {
    using T = IAPItem::ProductType;
    return {
        {"glimmerpop.ruby1", T::Consumable, 20},  {"glimmerpop.ruby2", T::Consumable, 50},
        {"glimmerpop.ruby3", T::Consumable, 120}, {"glimmerpop.ruby4", T::Consumable, 300},
        {NO_ADS_PRODUCT, T::Consumable, 800},
    };
}

void Purchaser::BuyProduct(int index) {
    if (index < 0 || index >= static_cast<int>(iapItems.size())) {
        std::fprintf(stderr, "[purchase] BuyProduct: no product at index %d\n", index);
        return;
    }
    BuyProductID(iapItems[static_cast<size_t>(index)].productID);
}

void Purchaser::ProcessPurchase(const std::string& productId) {
    const IAPItem* item = nullptr;
    for (const auto& it : iapItems)
        if (it.productID == productId) item = &it;  // the last match wins
    std::fprintf(stderr, "[purchase] ProcessPurchase: PASS. Product: '%s'\n", productId.c_str());
    if (item && item->productType == IAPItem::ProductType::Consumable) {
        CurrencyController::CreditBalance(item->value);
        CUtils::SetBuyItem();
    }
    if (productId == NO_ADS_PRODUCT) engine::Store().SetInt("Noads_active", 5);
    onPurchased.Raise(productId);
}

void LocalPurchaser::BuyProductID(const std::string& productId) {
    std::string line = "BuyProductID FAIL. Not initialized. (" + productId + ")";
    if (calls.size() < 1024) calls.push_back(line);
    if (echo) engine::DebugLog("[purchase] " + line);
}
