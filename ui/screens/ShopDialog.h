#pragma once
// The shop: tab 0 sells booster packs for rubies, tab 1 ruby products for money.
#include <array>

#include "ui/screens/Dialog.h"

class TabBehaviour;

class ShopDialog : public Dialog {
public:
    static constexpr int BOOSTER_PRICE = 10;
    /// Boosters granted per pack, by booster id.
    static inline std::array<int, 5> BOOSTER_NUMBERS = {1, 3, 4, 5, 5};

    engine::Ref<TabBehaviour> tabs;

    static constexpr const char STORE_UNAVAILABLE[] = "The store is not available right now.";
    static constexpr const char RESTORED[] = "Your purchases are restored.";

    void Start() override;
    void OnDestroy() override;
    /// As the close button.
    void OnBackKey() override {
        CloseDialog();
        Close();
    }
    /// Starts buying the ruby product at that index of the purchase catalogue.
    void BuyProduct(int index);
    /// Asks the store for what the player owns for good (the no-ads product).
    void RestorePurchases();
    /// Charges BOOSTER_PRICE and adds the pack; too few rubies switch to the ruby tab.
    bool OnBuyBoosterClick(int boosterID);
    void CloseDialog();
    void SetTab(int index);

private:
    uint64_t failHandle_ = 0, restoreHandle_ = 0, purchaseHandle_ = 0;
};
