#pragma once
// The local in-app store: the catalogue from the data, a confirmation card naming the product,
// its price and that this is a test store (no money moves), then a paid purchase or a cancel.
// Like a real store it keeps its own receipts (in the save): a receipt the game has not yet
// confirmed is handed over again when the store next initialises, and restorable products are
// given back on a restore. With `failInit` it refuses to initialise.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "services/ServiceSettings.h"
#include "services/ads/StoreService.h"

namespace engine {
class GameObject;
}

class TestStore final : public StoreService {
public:
    explicit TestStore(bool failInit = ServiceSettings::Get().store.failInit) : failInit_(failInit) {}
    ~TestStore() override;

    void Initialize(const std::vector<StoreProduct>& catalogue, StoreListener& listener) override;
    bool IsInitialized() const override { return listener_ != nullptr; }
    bool CanPurchase(const std::string& productId) const override;
    void Purchase(const std::string& productId) override;
    void RestorePurchases() override;

    /// The card's answers, also pressed by its buttons.
    void Confirm();
    void Cancel();
    bool IsCardShowing() const;
    /// The product the card asks about; empty when none.
    const std::string& pendingProduct() const { return pending_; }

    struct Receipt {
        std::string transactionId;
        std::string productId;
        bool finished = false;
    };
    static std::vector<Receipt> LoadReceipts();
    static void StoreReceipts(const std::vector<Receipt>& receipts);
    /// Pays for `productId` as Confirm does, without telling the game (a kill right after payment).
    static std::string RecordPayment(const std::string& productId);

private:
    const StoreProduct* Find(const std::string& id) const;
    void Deliver(const Receipt& r);
    void ShowCard(const StoreProduct& p);
    void CloseCard();

    bool failInit_;
    std::vector<StoreProduct> catalogue_;
    StoreListener* listener_ = nullptr;
    std::string pending_;
    engine::Ref<engine::GameObject> card_;
};
