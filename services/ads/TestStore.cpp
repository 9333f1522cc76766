/*
 * Sells catalogue products without moving money. Purchase puts up a card, its buttons and the back
 * key lead to Confirm or Cancel, and Confirm saves a receipt before Deliver offers it to the
 * listener. A receipt is marked finished once ProcessPurchase answers true; until then each
 * successful Initialize offers it again. Initialize has to run first, because the purchase calls
 * return without effect while listener_ is null. Confirm and Cancel clear pending_ and the card
 * before calling the listener, so its callback can start another purchase.
 */
#include "services/ads/TestStore.h"


#include <algorithm>
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/crypto/Crypto.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"
#include "services/ads/ServiceOverlay.h"

namespace {

// A transaction id from the system's random source: the game's seeded generator stays untouched.
std::string NewTransactionId() {
    // Eight bytes become sixteen hex digits after "test-"; hex has room for two digits and the
    // terminator.
    unsigned char bytes[8];
    if (!engine::crypto::RandomBytes(bytes, sizeof bytes)) throw std::runtime_error("test store: no random source for a transaction id");
    std::string id = "test-";
    char hex[3];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        id += hex;
    }
    return id;
}

}  // namespace

// The card's handlers capture this store by pointer, so the card goes when the store does.
TestStore::~TestStore() { CloseCard(); }

std::vector<TestStore::Receipt> TestStore::LoadReceipts() {
    const auto& k = PersistedKeys::TEST_STORE_RECEIPTS;
    std::vector<Receipt> out;
    try {
        for (const auto& e : nlohmann::json::parse(CPlayerPrefs::GetString(k.Key(), std::string(k.stringDefault))))
            out.push_back({e.at("transaction").get<std::string>(), e.at("product").get<std::string>(),
                           e.value("finished", false)});
    } catch (const std::exception& e) {
        std::cerr << "test store: receipts unreadable (" << e.what() << "); starting without them.\n";
        // Drops the entries read before the bad one too, so callers get the whole list or an empty
        // one.
        out.clear();
    }
    return out;
}

// Replaces the whole saved list, so a caller loads it, changes it and passes back every receipt it
// wants kept.
void TestStore::StoreReceipts(const std::vector<Receipt>& receipts) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& r : receipts) j.push_back({{"transaction", r.transactionId}, {"product", r.productId}, {"finished", r.finished}});
    CPlayerPrefs::SetString(PersistedKeys::TEST_STORE_RECEIPTS.Key(), j.dump());
    CPlayerPrefs::Save();
}

std::string TestStore::RecordPayment(const std::string& productId) {
    auto receipts = LoadReceipts();
    Receipt r{NewTransactionId(), productId, false};
    receipts.push_back(r);
    StoreReceipts(receipts);
    return r.transactionId;
}

void TestStore::Initialize(const std::vector<StoreProduct>& catalogue, StoreListener& listener) {
    if (failInit_) {
        listener.OnInitializeFailed("PurchasingUnavailable (the test store is set to fail)");
        return;
    }
    // Set before the callbacks below, so a listener can already call CanPurchase or Purchase from
    // OnInitialized. The listener is kept as a plain pointer and must outlive its use here.
    catalogue_ = catalogue;
    listener_ = &listener;
    listener.OnInitialized();
    // Receipts the game never confirmed (it stopped between payment and credit) come again.
    for (const auto& r : LoadReceipts())
        if (!r.finished) Deliver(r);
}

// The pointer looks into catalogue_ and holds until Initialize replaces the catalogue.
const StoreProduct* TestStore::Find(const std::string& id) const {
    for (const auto& p : catalogue_)
        if (p.id == id) return &p;
    return nullptr;
}

bool TestStore::CanPurchase(const std::string& productId) const { return listener_ && Find(productId); }

void TestStore::Purchase(const std::string& productId) {
    const StoreProduct* p = Find(productId);
    if (!listener_ || !p) return;
    if (IsCardShowing()) {
        listener_->OnPurchaseFailed(productId, "ExistingPurchasePending");
        return;
    }
    pending_ = productId;
    ShowCard(*p);
    if (!IsCardShowing()) {  // no scene to ask in
        pending_.clear();
        listener_->OnPurchaseFailed(productId, "PurchasingUnavailable");
    }
}

// A second press finds pending_ empty and does nothing, so one card gives at most one payment.
void TestStore::Confirm() {
    if (pending_.empty() || !listener_) return;
    const std::string product = pending_;
    pending_.clear();
    CloseCard();
    // Paid: the receipt is the store's before the game hears of it.
    Deliver({RecordPayment(product), product, false});
}

void TestStore::Cancel() {
    if (pending_.empty() || !listener_) return;
    const std::string product = pending_;
    pending_.clear();
    CloseCard();
    listener_->OnPurchaseFailed(product, "UserCancelled");
}

void TestStore::Deliver(const Receipt& r) {
    if (!listener_ || !listener_->ProcessPurchase(r.productId, r.transactionId)) return;
    // Loaded afresh after ProcessPurchase, since the listener may have caused receipts to be added
    // meanwhile; storing an older copy would lose them.
    auto receipts = LoadReceipts();
    for (auto& e : receipts)
        if (e.transactionId == r.transactionId) e.finished = true;
    StoreReceipts(receipts);
}

void TestStore::RestorePurchases() {
    if (!listener_) return;
    std::vector<std::string> given;
    for (const auto& r : LoadReceipts()) {
        const StoreProduct* p = Find(r.productId);
        // A product with several receipts is given back once, with the transaction id of the first
        // in the list. Whether the receipt is finished plays no part.
        if (!p || !p->restorable || std::find(given.begin(), given.end(), r.productId) != given.end()) continue;
        given.push_back(r.productId);
        listener_->OnPurchaseRestored(r.productId, r.transactionId);
    }
}

bool TestStore::IsCardShowing() const { return static_cast<bool>(card_); }

void TestStore::CloseCard() {
    if (auto* c = card_.get()) c->scene().Destroy(*c);
    card_ = {};
}

void TestStore::ShowCard(const StoreProduct& p) {
    using namespace ServiceOverlay;
    engine::GameObject* overlay = Root();
    // Leaves card_ empty, which is how Purchase learns that the card could not be shown.
    if (!overlay) return;
    auto& root = Node(*overlay, "testStore", 0, 0, 720, 1280);
    Blocker(root, 0.7f);
    auto& panel = Picture(root, PanelArt(600, 620, 1), 0, 0, 600, 620).gameObject();
    auto& head = Label(panel, "TEST STORE", 0, 250, 30, 540);
    head.color = {0.6f, 1, 0.95f, 1};
    auto& name = Label(panel, p.title, 0, 160, 48, 540);
    name.color = {1, 0.92f, 0.55f, 1};
    Label(panel, p.price, 0, 85, 44, 540);
    auto& note = Label(panel, "This is a test store: no money is charged.", 0, 0, 28, 520);
    engine::RectTransform::Of(note.gameObject()).SetSize(520, 90);
    auto& id = Label(panel, p.id, 0, -70, 22, 540);
    id.color = {1, 1, 1, 0.55f};
    Button(panel, "cancel", PillArt(230, 100, 3), -130, -195, 230, 100, "Cancel", [this] { Cancel(); });
    Button(panel, "buy", PillArt(230, 100, 1), 130, -195, 230, 100, "Buy", [this] { Confirm(); });
    MakeModal(root, [this] { Cancel(); });
    card_ = engine::Ref<engine::GameObject>(root);
}
