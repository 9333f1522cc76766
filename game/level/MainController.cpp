/*
 * Runs one level from its record to its result. Start, or an earlier SetUp, hands the record to
 * SphereController's statics and adds one SphereController per path; after that, calls from
 * outside drive it. Shots may clear the combo count, explosions raise it and pay out by it, and
 * finished paths or lost balls lead to OnComplete. Bonus points can reach the counter after a
 * delay, so scoreInFlight_ holds them in between. status lets OnComplete act only once, and isWin
 * has to be right before that call, because the dialog and the stored progress both follow it.
 */
#include "game/level/MainController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "services/Timer.h"
#include "game/level/GameState.h"
#include "game/level/GuideController.h"
#include "game/level/LevelRecord.h"
#include "game/level/PlayScene.h"
#include "game/level/PlaySceneData.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/BonusText.h"
#include "game/shooter/CProgress.h"
#include "game/shooter/Compliment.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/QuillonUtils.h"
#include "game/shooter/RubyIncrease.h"
#include "game/shooter/UltiMate.h"
#include "game/shooter/ScoreNumber.h"
#include "game/shooter/MatchBurst.h"
#include "meta/progress/RecentWin.h"
#include "game/shooter/SpawnAndMoveObjects.h"
#include "meta/progress/LevelController.h"
#include "services/ads/CUtilsAds.h"
#include "services/UICamera.h"
#include "services/ads/CAnalytics.h"
#include "services/audio/Music.h"
#include "ui/screens/CompleteDialog.h"
#include "ui/screens/DialogController.h"

using engine::Vector3;

MainController* MainController::instance = nullptr;
int MainController::overnomore = 0;

namespace {

/// The first index whose running weight exceeds a uniform draw in [0, total).
int ChooseRandomWithProbs(const std::vector<float>& weights) {
    float total = 0;
    for (float w : weights) total += w;
    float r = engine::Random::Value() * total;
    float run = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        run += weights[i];
        // With weights 100, 100, 100, 5 and a draw of 302, the sums 100, 200 and 300 are passed
        // over and 305 returns index 3. The strict comparison keeps an entry of weight 0 from
        // being picked here.
        if (r < run) return static_cast<int>(i);
    }
    // Reached when the draw is not below the full sum, as when all weights are 0. An empty list
    // gives -1, which cannot serve as an index.
    return static_cast<int>(weights.size()) - 1;
}

// The group must not be empty, so callers test that first. An even group takes the later of its
// two middle balls: 4 balls give index 2.
Vector3 MiddleOf(const std::vector<Sphere*>& group) { return group[group.size() / 2]->position(); }

}  // namespace

void MainController::Awake() { instance = this; }

void MainController::OnDestroy() {
    // Clears the pointer only while it is still this object's, so a controller that took it over
    // in the meantime stays reachable.
    if (instance == this) instance = nullptr;
}

void MainController::Start() {
    engine::KeepScreenOn();
    // SetUp may already have run with a record handed in; running it again would add a second set
    // of controllers and count another attempt.
    if (setUp_) return;
    int current = LevelController::GetCurrentLevel();
    try {
        Attacks record = LoadAttacks(current);
        SetUp(record, current);
    } catch (const LevelRecordError& e) {
        ReportUnplayableLevel(current, e.what());
    }
}

void MainController::SetUp(const Attacks& config, int levelNumber) {
    setUp_ = true;
    level = levelNumber;
    attacks = config;
    numPaths = config.numPaths;
    CAnalytics::LogEvent(level);
    // The statics are filled and reset before the loop below adds any controller, so none of them
    // starts on the values of the level before.
    SphereController::attacks = config;
    SphereController::ResetLevelStatics();
    sphereControllers.clear();
    engine::GameObject& holder = sphereControllersObject ? *sphereControllersObject : gameObject();
    for (int i = 0; i < numPaths; ++i) {
        auto& c = holder.AddComponent<SphereController>();
        c.index = i;
        sphereControllers.emplace_back(&c);
    }
    if (progress) progress->maxProgress = static_cast<float>(config.score);
    GameState::Init();
    // The track starts a second later, when the caller's config may be gone, so the lambda keeps
    // its own copy of the music name.
    Timer::Schedule(*this, 1, [music = config.music] {
        static const Music::Type tracks[] = {Music::Type::Main1, Music::Type::Main2, Music::Type::Main3};
        // The draw is made even when the level's theme names its track, so the dice stay as they were.
        Music::Type track = tracks[engine::Random::Range(0, 3)];
        // The last character must be 1, 2 or 3: a name ending in 2 gives index 1, the second
        // track. An empty name keeps the random one.
        if (!music.empty()) track = tracks[music.back() - '1'];
        if (Music::instance) Music::instance->Play(track);
    });
    if (auto guide = GuideForLevel(level); guide && GuideController::instance) {
        const PlaySceneData& d = PlaySceneData::Default();
        GuideController::instance->PlaceAt(
            GuidePanelAt(config, {d.guidePosition.x, d.guidePosition.y}, d.guideWidth, d.guideHeight));
        GuideController::instance->Show(*guide);
        Quillon::Utils::ShowTip(level);
    }
    Quillon::Utils::IncreaseNumAttempts(level);
    GameState::pauseGame = false;
    // On a boss level the boss builder shows the pickup, through HienBoss2.
    if (config.rubyPickup && RubyIncrease::flag && !config.boss.is_object()) RubyIncrease::Create(scene(), *config.rubyPickup);
}

void MainController::Update() {
    // With a dialog up the back key belongs to that dialog, which closes on it.
    if (engine::Input::BackKeyDown() && status == Status::Playing && DialogController::instance &&
        !DialogController::instance->IsDialogShowing())
        DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

// --- Shots and combos ---------------------------------------------------------------------------

void MainController::OnCannonShoot() {
    if (lastSuccessShootTime < lastShootTime || lastShootTime != conut) numContinuousExplode = 0;
    lastShootTime = engine::Time::now();
}

void MainController::GiveCompliment(const std::vector<Sphere*>& explodedBalls) {
    ++explosions;
    float now = engine::Time::now();
    lastSuccessShootTime = now;
    ++numContinuousExplode;
    conut = now;
    if (!explodedBalls.empty()) {
        const Vector3 at = MiddleOf(explodedBalls);
        MatchBurst::Spawn(scene(), at, explodedBalls.front()->colorIndex, static_cast<int>(explodedBalls.size()),
                          numContinuousExplode);
        ShowCombo(at, numContinuousExplode);
    }

    struct Row {
        Compliment::Type banner;
        Sound::Others sound;
        int bonus;
    };
    static const Row rows[] = {
        {Compliment::Type::GoodJob, Sound::Others::c1, 1000},    {Compliment::Type::Welldone, Sound::Others::c2, 2000},
        {Compliment::Type::Great, Sound::Others::c3, 5000},      {Compliment::Type::Excellent, Sound::Others::c4, 10000},
        {Compliment::Type::Awesome, Sound::Others::c5, 20000},
    };
    // Charged before the early return below, so a first explosion without a combo counts as well.
    if (UltiMate::instance) UltiMate::instance->Charge(static_cast<int>(explodedBalls.size()), numContinuousExplode);
    if (numContinuousExplode <= 1) {
        PlaySound(Sound::Others::Match, 0.5f);
        return;
    }
    // The return above leaves counts of 2 and more: 2 gives row 0, 4 gives row 2, and 6 or higher
    // stay on row 4, the last one.
    const Row& row = rows[std::min(numContinuousExplode, 6) - 2];
    // Tested for equality, so this happens at the fourth explosion of a combo and not again at the
    // fifth. The bonus item at five works the same way.
    if (numContinuousExplode == 4 && BallShooter::instance) BallShooter::instance->CreateFire();
    if (compliment) compliment->DoTask(row.banner);
    PlaySound(row.sound, 0.5f);
    if (numContinuousExplode == 5) PlaceBonusItem();
    if (!explodedBalls.empty()) GiveCompliment(MiddleOf(explodedBalls), row.bonus);
}

// The combo count over the burst, from the second explosion in a row.
void MainController::ShowCombo(Vector3 at, int combo) {
    PlayUtils* pu = PlayUtils::instance;
    if (combo < 2 || !pu || !pu->bonusText) return;
    // One count at a time: the new one replaces the last.
    if (lastCombo_) scene().Destroy(*lastCombo_);
    engine::GameObject& o = scene().Instantiate(pu->bonusText, at + Vector3{0, 0.75f, -0.1f});
    lastCombo_ = o;
    auto* bt = o.GetComponent<BonusText>();
    if (!bt) return;
    bt->text = "Combo x" + std::to_string(combo);
    o.transform().SetLocalScale(Vector3{1, 1, 1} * (1 + 0.12f * static_cast<float>(std::min(combo, 6))));
    // The next combo may destroy this object during its 0.8 second wait or the 0.3 second tween,
    // so the callbacks test ref before each use.
    engine::Ref<BonusText> ref(bt);
    engine::Tweens::Value(1, 0, 0.3f, [ref](float v) { if (ref) ref->OnUpdate(v); }, &o)
        .SetDelay(0.8f)
        .OnComplete([ref] { if (ref) ref->OnAnimationComplete(); });
}

// Keeps the bonus item clear of the cannon: a coordinate within 1 of it is pushed 2 outward.
void MainController::PlaceBonusItem() {
    float x = engine::Random::Range(-2.5f, 2.5f);
    float y = engine::Random::Range(-2.5f, 2.5f);
    Vector3 cannon = attacks.cannonPosition ? *attacks.cannonPosition
                     : BallShooter::instance ? BallShooter::instance->BasePosition()
                                             : Vector3{};
    // The sign of x picks the direction, not the side of the cannon it lies on. That still leaves
    // at least 1 between them: with the cannon at 2, an x of 1.5 goes to 3.5. Each axis is tested
    // by itself.
    if (cannon.x - 1 <= x && x < cannon.x + 1) x += x >= 0 ? 2.0f : -2.0f;
    if (cannon.y - 1 <= y && y < cannon.y + 1) y += y >= 0 ? 2.0f : -2.0f;
    PlayUtils* pu = PlayUtils::instance;
    int k = engine::Random::Range(0, 5);
    if (!pu || k >= static_cast<int>(pu->items.size()) || !pu->items[k]) return;
    engine::GameObject& item = scene().Instantiate(pu->items[k], {x, y, 0});
    PlaySound(Sound::Others::booter, 0.5f);
    scene().Destroy(item, 8);
}

void MainController::GiveCompliment(Vector3 beginPosition, int bonusScore) {
    bonuses.push_back({beginPosition, bonusScore});
    PlayUtils* pu = PlayUtils::instance;
    // With no target to fly to, the points are added at once and do not count as in flight.
    if (!pu || !pu->scoreMoveTarget) {
        if (ScoreNumber::instance) ScoreNumber::instance->AddScore(bonusScore);
        return;
    }
    Vector3 target = pu->scoreMoveTarget->transform().position();
    Vector3 d = target - beginPosition;
    Vector3 mid = (beginPosition + target) * 0.5f;
    // Half a unit at right angles to the straight path, to either side of its middle; the bend
    // nearer the world origin is taken. From (2, 0) to (2, 4) the choices are (1.5, 2) and (2.5,
    // 2), and the first wins.
    Vector3 side = Vector3{-d.y, d.x, 0}.Normalized() * 0.5f;
    Vector3 a = mid + side, b = mid - side;
    Vector3 bend = a.Magnitude() < b.Magnitude() ? a : b;
    if (auto* flight = gameObject().GetComponent<SpawnAndMoveObjects>()) {
        flight->SetWaypoints({beginPosition, bend - Vector3{0, 0, 1}, target - Vector3{0.3f, 0, 0}});
        flight->StartRoutine(flight->DoTask());
    }
    // Raised now and lowered in the timer as the score is added, so OnComplete can include what
    // has not landed. The delay is the distance over 7: 14 units take 2 seconds.
    scoreInFlight_ += bonusScore;
    engine::Ref<MainController> self(this);
    Timer::Schedule(*this, d.Magnitude() / 7.0f, [self, bonusScore] {
        if (ScoreNumber::instance) ScoreNumber::instance->AddScore(bonusScore);
        if (self) self->scoreInFlight_ -= bonusScore;
    });
    if (pu->bonusText) {
        engine::GameObject& o = scene().Instantiate(pu->bonusText, beginPosition);
        if (BonusText* bt = o.GetComponent<BonusText>()) {
            bt->text = "+" + std::to_string(bonusScore);
            engine::Ref<BonusText> ref(bt);
            engine::Tweens::Value(1, 0, 0.3f, [ref](float v) { if (ref) ref->OnUpdate(v); }, &o)
                .SetDelay(0.7f)
                .OnComplete([ref] { if (ref) ref->OnAnimationComplete(); });
        }
    }
}

void MainController::SpawnRandomItem(const std::vector<Sphere*>& explodedBalls) {
    const ItemConfig& cfg = attacks.itemConfig;
    float now = engine::Time::now();
    if (static_cast<int>(explodedBalls.size()) < cfg.minExplodeBalls || explodedBalls.empty()) return;
    // With a randomCoef of 30, a draw of 30 still passes and 31 stops. The draw comes before the
    // count and gap tests, so a large enough group uses up a random number even if those tests
    // then refuse it.
    if (static_cast<float>(engine::Random::Range(0, 100)) > cfg.randomCoef) return;
    if (numItems >= cfg.maxItems) return;
    if (now < lastItemTime + cfg.gapTime) return;
    float d = SphereController::instance ? SphereController::instance->KhoangCachLo() : 0;
    Vector3 at = MiddleOf(explodedBalls) + Vector3{0, 0, -0.3f};
    bool visible = std::abs(at.x) < UICamera::VisibleHalfWidth() - 0.3f &&
                   std::abs(at.y) < UICamera::VisibleHalfHeight() - 1.0f;
    PlayUtils* pu = PlayUtils::instance;
    if (visible && pu && pu->items.size() >= 6) {
        bool onePath = numPaths < 2;
        float nearHole = onePath ? 10.0f : 5.0f;
        // Index 3 is certain when d is under the limit. Otherwise it is a rare draw: weight 5 of
        // 425 on one path, 10 of 430 on more.
        int k = 3;
        if (d >= nearHole) {
            k = ChooseRandomWithProbs({100, 100, 100, onePath ? 5.0f : 10.0f, 100, 20});
            PlaySound(Sound::Others::booter, 0.5f);
        }
        if (pu->items[k]) scene().Instantiate(pu->items[k], at);
    }
    // Counted even when the group was out of view and nothing was placed: it still uses up one of
    // maxItems and restarts the gap.
    ++numItems;
    lastItemTime = now;
}

// --- End of the level ---------------------------------------------------------------------------

void MainController::OnCompletePath(int /*pathIndex*/) {
    ++numCompletePaths;
    if (numCompletePaths != numPaths) return;
    // Set now although the end may come later: from here on a fifth lost ball no longer opens the
    // continue offer.
    isWin = true;
    // With completeTime 12 and a clock of 10.5 the end waits 1.5 seconds; a time already past
    // gives 0.
    float wait = completeTime - engine::Time::now();
    Timer::Schedule(*this, wait > 0 ? wait : 0, [this] { OnComplete(); });
}

void MainController::SetCompleteTime(float time) { completeTime = std::max(completeTime, time); }

void MainController::IncreaseFallingHole() {
    ++numBallFallHoles;
    // Balls one to four only count. The fifth opens the offer and starts the two second timer;
    // later balls do nothing more until overnomore is 1 and the total is at least 8.
    if (numBallFallHoles == 5 && !isWin) {
        OnPreComplete();
        Timer::Schedule(*this, 2, [] { overnomore = 1; });
    } else if (overnomore == 1 && numBallFallHoles >= 8) {
        // At or past the eighth: balls that fell before the offer had been up two seconds must not
        // let the rest drain into the hole and clear the path.
        OnComplete();
        isWin = false;
        overnomore = 0;
    }
}

void MainController::OnPreComplete() {
    if (status == Status::Completed) return;
    status = Status::Playing;
    if (DialogController::instance)
        DialogController::instance->ShowDialog(DialogType::PromoteQuit, DialogShow::REPLACE_CURRENT);
}

void MainController::OnComplete() {
    // Both the timer from OnCompletePath and a lost ball can lead here; the first one to arrive
    // decides the result.
    if (status == Status::Completed) return;
    status = Status::Completed;
    completedAt = engine::Time::now();
    // The bonus still flying to the counter is part of the result: the dialog counts up to the
    // score the header shows once it has landed, and the stars are those of that score.
    const float final = progress ? progress->Current() + static_cast<float>(scoreInFlight_) : 0;
    // Taking the larger value keeps the stars already reached. With 9500 on the counter and 1000
    // in flight, the score judged is 10500.
    const int reached = progress ? std::max(progress->GetReachedTarget(), progress->TargetsReachedAt(final)) : 0;
    if (DialogController* dialogs = DialogController::instance.get()) {
        if (auto* d = dialogs->GetDialog<CompleteDialog>(DialogType::Complete)) {
            d->level = level;
            d->numStars = reached;
            d->score = static_cast<int>(final);
            d->isWin = isWin;
            dialogs->ShowDialog(d, DialogShow::REPLACE_CURRENT);
        }
    }
    if (!isWin) {
        PlaySound(Sound::Others::Fail, 0.5f);
        // The purchase keeps this flag in the plain store.
        CUtils::ShowInterstitialAd();
        return;
    }
    numStars = reached;
    // The old star count and the unlock test are both read before the writes below, which change
    // them. With 7 as the unlock level, winning 7 opens 8, while winning 3 again opens nothing.
    const int starsBefore = LevelController::GetNumStar(level, 0);
    const bool unlocks = level == LevelController::GetUnlockLevel();
    LevelController::SetNumStar(level, numStars);
    if (unlocks) LevelController::SetUnlockLevel(level + 1);
    RecentWin::Record(level, starsBefore, LevelController::GetNumStar(level, 0), unlocks);
    PlaySound(Sound::Others::Win, 0.5f);
}
