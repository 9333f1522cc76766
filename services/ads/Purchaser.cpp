/*
 * Runs purchases between the game and a store. A buy request is checked here and passed to the
 * store, which answers through the listener methods; ProcessPurchase then writes a pending ledger
 * record, credits the product, marks the record and raises the event. Start first settles records
 * left pending by an earlier run, then initialises the store. One adapter lives in a static slot
 * that Get fills on demand and Install replaces.
 */
#include "services/ads/Purchaser.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "meta/progress/CurrencyController.h"
#include "services/CUtilsPrefs.h"
#include "services/Toast.h"
#include "services/ads/CUtilsAds.h"
#include "services/ads/PurchaseLedger.h"
#include "services/ads/TestStore.h"

namespace {
// Set once the adapter's slot has been destroyed at exit; a plain flag, so it can still be read
// by whatever is torn down after it.
bool slotGone = false;

// The adapter is destroyed before the flag is set, and unique_ptr clears its pointer before
// deleting, so Existing gives null during that teardown as well as after it.
struct AdapterSlot {
    std::unique_ptr<Purchaser> p;
    ~AdapterSlot() {
        p.reset();
        slotGone = true;
    }
};

// The slot is built on the first call, so its destructor runs at exit only if something asked for
// it.
std::unique_ptr<Purchaser>& Slot() {
    static AdapterSlot slot;
    return slot.p;
}

// Fills the first {0} and the first {1}; a pattern without them comes back unchanged.
std::string Format(const char* pattern, const std::string& a, const std::string& b = {}) {
    std::string s = pattern;
    if (auto i = s.find("{0}"); i != std::string::npos) s.replace(i, 3, a);
    if (auto i = s.find("{1}"); i != std::string::npos) s.replace(i, 3, b);
    return s;
}
}  // namespace

// The flag must be tested first, because after exit's teardown Slot would hand out a destroyed
// object.
Purchaser* Purchaser::Existing() { return slotGone ? nullptr : Slot().get(); }

Purchaser& Purchaser::Get() {
    auto& s = Slot();
    if (!s) {
        s = std::make_unique<Purchaser>(std::make_unique<TestStore>(), ServiceSettings::Get().store.products);
        // The slot is filled before Start, so a listener that calls Get while the store
        // initialises finds this adapter and does not build a second one.
        s->Start();
    }
    return *s;
}

void Purchaser::Install(std::unique_ptr<StoreService> store) {
    auto& s = Slot();
    // The old adapter and its store are gone before the new one is built. With a null store the
    // slot stays empty and the next Get makes the test store.
    s.reset();
    if (!store) return;
    s = std::make_unique<Purchaser>(std::move(store), ServiceSettings::Get().store.products);
    s->Start();
}

Purchaser::Purchaser(std::unique_ptr<StoreService> store, std::vector<ProductSetting> catalogue)
    : products(std::move(catalogue)), store_(std::move(store)) {
    // Built in catalogue order, so an index into iapItems names the same product in products.
    for (const auto& p : products) iapItems.push_back(p.item);
}

Purchaser::~Purchaser() = default;

std::string Purchaser::PurchaseSuccessfulText() { return "Purchase successful!"; }

void Purchaser::Log(const std::string& line) {
    // Once 1024 lines are held, later ones are no longer stored but are still echoed.
    if (calls.size() < 1024) calls.push_back(line);
    if (echo) engine::DebugLog("[purchase] " + line);
}

const ProductSetting* Purchaser::Find(const std::string& productId) const {
    const ProductSetting* found = nullptr;
    for (const auto& p : products)
        if (p.item.productID == productId) found = &p;  // exact, case-sensitive; the last match wins
    return found;
}

// Takes the first product marked as removing ads, whereas Find takes the last match for an id.
std::string Purchaser::NoAdsProductId() const {
    for (const auto& p : products)
        if (p.removesAds) return p.item.productID;
    return {};
}

std::string Purchaser::TitleOf(const std::string& productId) const {
    const ProductSetting* p = Find(productId);
    if (!p) return productId;
    return std::to_string(p->item.value) + " rubies" + (p->removesAds ? " + no ads" : "");
}

void Purchaser::Start() {
    // Recovery runs on every Start, even when the store is already initialised, and before the
    // store can report new purchases to this adapter.
    RecoverInterrupted();
    if (IsInitialized()) return;
    std::vector<StoreProduct> catalogue;
    // The last field is true for whatever is not consumable and also for a consumable that removes
    // ads.
    for (const auto& p : products)
        catalogue.push_back({p.item.productID, p.item.productType, TitleOf(p.item.productID), p.price,
                             p.item.productType != IAPItem::ProductType::Consumable || p.removesAds});
    store_->Initialize(catalogue, *this);
}

// Both sides must agree: the store has called OnInitialized here and still reports itself ready.
bool Purchaser::IsInitialized() const { return initialized_ && store_->IsInitialized(); }

void Purchaser::OnInitialized() {
    initialized_ = true;
    Log("OnInitialized: PASS");
}

void Purchaser::OnInitializeFailed(const std::string& reason) {
    Log("OnInitializeFailed InitializationFailureReason:" + reason);
}

void Purchaser::BuyProduct(int index) {
    // The range is checked while the index is still signed; a negative one cast to size_t would
    // become huge.
    if (index < 0 || index >= static_cast<int>(iapItems.size())) {
        Log("BuyProduct: no product at index " + std::to_string(index));
        onPurchaseFailed.Raise("ProductUnavailable");
        return;
    }
    BuyProductID(iapItems[static_cast<size_t>(index)].productID);
}

void Purchaser::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Log("BuyProductID FAIL. Not initialized.");
        onPurchaseFailed.Raise("NotInitialized");
        return;
    }
    // The id must be in this catalogue and be purchasable in the store. A refusal raises
    // onPurchaseFailed at once and the store is not asked to buy.
    if (!Find(productId) || !store_->CanPurchase(productId)) {
        Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        onPurchaseFailed.Raise("ProductUnavailable");
        return;
    }
    Log(Format("Purchasing product asychronously: '{0}'", productId));
    store_->Purchase(productId);
}

void Purchaser::RestorePurchases() {
    if (!IsInitialized()) {
        Log("RestorePurchases FAIL. Not initialized.");
        onPurchaseFailed.Raise("NotInitialized");
        return;
    }
    Log("RestorePurchases started");
    store_->RestorePurchases();
}

// With creditRubies false the balance is left alone but the flags are still set, since a kill may
// have come between the credit and the flags. A null product credits nothing.
void Purchaser::Credit(const ProductSetting* p, bool creditRubies) {
    if (!p) return;
    if (p->item.productType == IAPItem::ProductType::Consumable) {
        if (creditRubies) CurrencyController::CreditBalance(p->item.value);
        CUtils::SetBuyItem();
    }
    if (p->removesAds) CUtils::SetNoAdsActive();
}

bool Purchaser::ProcessPurchase(const std::string& productId, const std::string& transactionId) {
    const ProductSetting* p = Find(productId);
    Log(Format("ProcessPurchase: PASS. Product: '{0}'", productId));
    if (auto known = PurchaseLedger::Find(transactionId); known && known->credited) {
        Log("ProcessPurchase: transaction '" + transactionId + "' was credited before; nothing more is credited");
        return true;
    }
    // Recorded before the credit: a kill from here on is finished at the next start.
    PurchaseLedger::Record r{transactionId, productId, CurrencyController::GetBalance(), false};
    // The order is what makes a kill recoverable. For a 120 ruby product at a balance of 500, the
    // record holds 500, the credit makes 620, and only then is the record marked.
    PurchaseLedger::Put(r);
    Credit(p, true);
    r.credited = true;
    // The same transaction id makes this replace the pending record, not add a second one.
    PurchaseLedger::Put(r);
    if (p && p->item.productType == IAPItem::ProductType::Consumable && Toast::instance)
        Toast::instance->ShowMessage(PurchaseSuccessfulText(), 1.5f);
    onPurchased.Raise(productId);
    return true;  // unknown and non-consumable products credit nothing but are still complete
}

void Purchaser::RecoverInterrupted() {
    auto records = PurchaseLedger::Load();
    bool changed = false;
    for (auto& r : records) {
        if (r.credited) continue;
        const ProductSetting* p = Find(r.productId);
        // With 500 recorded and a value of 120, a balance of 620 means the credit landed and only
        // the flags are set again; a balance of 500 means the rubies are still due. Unknown and
        // non-consumable products count as 0, as they bring no rubies.
        const int value = p && p->item.productType == IAPItem::ProductType::Consumable ? p->item.value : 0;
        // The balance the record saw, plus the product, is the balance after a landed credit.
        const bool landed = CurrencyController::GetBalance() == r.balanceBefore + value;
        Credit(p, !landed);
        Log("ProcessPurchase: finished interrupted transaction '" + r.transactionId + "' (" + r.productId +
            (landed ? ", credit had landed)" : ", credited now)"));
        r.credited = true;
        changed = true;
    }
    // One write marks all the finished records, and nothing is written when none was pending.
    if (changed) PurchaseLedger::Store(records);
}

void Purchaser::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
    Log(Format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", productId, reason));
    // Listeners get only the reason; the product id goes to the log alone.
    onPurchaseFailed.Raise(reason);
}

void Purchaser::OnPurchaseRestored(const std::string& productId, const std::string& transactionId) {
    const ProductSetting* p = Find(productId);
    Log("OnPurchaseRestored: Product: '" + productId + "', transaction '" + transactionId + "'");
    // A restore gives back what the product unlocks, never its rubies again.
    if (p && p->removesAds) CUtils::SetNoAdsActive();
    // Raised for unknown products too, and the ledger is neither read nor written by a restore.
    onRestored.Raise(productId);
}
