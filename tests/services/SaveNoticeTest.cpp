/*
 * Checks that a player is told once, by a toast, when progress cannot be stored. Writes go through
 * a GuardedStore into a store that throws; the guard absorbs the error, and SaveNotice finds out
 * in a later frame and shows its message. The refusal flag, SaveNotice::told and the installed
 * store are global, so the test resets them before and after.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/GuardedStore.h"
#include "services/SaveNotice.h"
#include "services/Toast.h"
#include "support/HeadlessWorld.h"

namespace {

// A store whose writes the disk refuses from the start, as a full one does.
class RefusingStore final : public engine::KeyValueStore {
public:
    // Reads give back the default, so a value read later through the guard cannot have come from
    // here.
    int32_t GetInt(const std::string&, int32_t def) const override { return def; }
    float GetFloat(const std::string&, float def) const override { return def; }
    std::string GetString(const std::string&, const std::string& def) const override { return def; }
    void SetInt(const std::string&, int32_t) override { Refuse(); }
    void SetFloat(const std::string&, float) override { Refuse(); }
    void SetString(const std::string&, const std::string&) override { Refuse(); }
    bool HasKey(const std::string&) const override { return false; }
    std::optional<Value> Find(const std::string&) const override { return std::nullopt; }
    void DeleteKey(const std::string&) override { Refuse(); }
    void DeleteAll() override { Refuse(); }
    void Save() override { Refuse(); }
    std::vector<std::pair<std::string, Value>> Entries() const override { return {}; }

private:
    // Throws StoreError, the type that the guard has to absorb for SetInt in the test to return
    // normally.
    static void Refuse() { throw engine::StoreError("Could not store preference value"); }
};

TEST(SaveNotice, ThePlayerIsToldOnceThatProgressCannotBeSaved) {
    HeadlessWorld w;
    engine::ClearWritesRefused();
    SaveNotice::told = false;
    engine::SetStore(std::make_unique<engine::GuardedStore>(std::make_unique<RefusingStore>()));
    Toast::Create(w.scene, nullptr);
    w.scene.CreateObject("notice").AddComponent<SaveNotice>();
    w.Step(5);
    EXPECT_FALSE(Toast::instance->isShowing) << "nothing to tell before a write is refused";

    // The refused write does not throw, and the value stays readable for this session.
    engine::Store().SetInt("coins", 12);
    EXPECT_EQ(engine::Store().GetInt("coins"), 12);
    w.Step();
    ASSERT_TRUE(Toast::instance->isShowing);
    EXPECT_EQ(Toast::instance->currentMessage(), SaveNotice::MESSAGE);
    // Two more refusals while the first toast is up; a second notice would show up in the queue or
    // on the screen later.
    engine::Store().SetInt("coins", 13);
    engine::Store().Save();
    // Waits through the display time and the hide phase, with a second to spare, since isShowing
    // drops only after both.
    w.StepSeconds(SaveNotice::SHOW_TIME + Toast::HIDE_TIME + 1);
    EXPECT_FALSE(Toast::instance->isShowing) << "told once, not on every refused write";
    EXPECT_TRUE(Toast::instance->queue.empty());

    engine::SetStore(nullptr);
    engine::ClearWritesRefused();
    SaveNotice::told = false;
}

}  // namespace
