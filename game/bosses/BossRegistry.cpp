/*
 * Maps the script names of a level record to the settings they accept and the code that sets them
 * up. A table entry holds a name, a list of fields and an attach function: the record checker
 * allows just the listed fields, and attach reads them through Settings, adds the component to the
 * host and fills it in. The two must change together, since a key that attach reads but the list
 * lacks is refused when the record is checked. Function templates build the entries of scripts
 * that share a shape, and the table is made at the first lookup.
 */
#include "game/bosses/BossRegistry.h"

#include <map>
#include <optional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/bosses/BossAppear.h"
#include "game/bosses/BossControllers.h"
#include "game/bosses/BossHazardViews.h"
#include "game/bosses/BossShooters.h"
#include "game/bosses/BossTemplates.h"
#include "game/bosses/BossView.h"
#include "game/bosses/Obstacles.h"
#include "game/bosses/Timers.h"
#include "game/bosses/TransformingBoss.h"
#include "game/bosses/Turret.h"
#include "game/bosses/WalkingBoss.h"
#include "game/bosses/art/BossArt.h"

using engine::GameObject;
using engine::Vector3;
using K = SettingKind;

// --- Settings -----------------------------------------------------------------------------------

float Settings::Num(const char* key, float def) const { return Has(key) ? v_[key].get<float>() : def; }
// These getters leave type checks to the record checker: a key that is present with a wrong type
// makes get throw. An absent key is no error and gives def.
int Settings::Int(const char* key, int def) const { return Has(key) ? v_[key].get<int>() : def; }
bool Settings::Bool(const char* key, bool def) const { return Has(key) ? v_[key].get<bool>() : def; }
std::string Settings::String(const char* key, const std::string& def) const {
    return Has(key) ? v_[key].get<std::string>() : def;
}

Vector3 Settings::Point(const char* key, Vector3 def) const {
    if (!Has(key)) return def;
    const auto& p = v_[key];
    // A point of two numbers gets z = 0, so [2, 3.5] becomes (2, 3.5, 0). The record checker has
    // made sure that p[0] and p[1] exist.
    return {p[0].get<float>(), p[1].get<float>(), p.size() > 2 ? p[2].get<float>() : 0.0f};
}

std::vector<Vector3> Settings::Points(const char* key) const {
    std::vector<Vector3> out;
    // An absent key gives an empty list, so a script that reads points has to cope with none.
    if (!Has(key)) return out;
    for (const auto& p : v_[key]) out.push_back({p[0].get<float>(), p[1].get<float>(), p.size() > 2 ? p[2].get<float>() : 0.0f});
    return out;
}

engine::Template Settings::Template(const char* key) const {
    (void)scene_;
    // An absent key gives an empty Template. Scripts with a stock template to fall back on
    // therefore test Has themselves.
    return Has(key) ? BossTemplates::Make(v_[key].get<std::string>()) : engine::Template{};
}

std::vector<engine::Template> Settings::Templates(const char* key) const {
    std::vector<engine::Template> out;
    if (Has(key))
        for (const auto& n : v_[key]) out.push_back(BossTemplates::Make(n.get<std::string>()));
    return out;
}

// --- Scripts ------------------------------------------------------------------------------------

namespace {

// Keeps a missing point apart from one that happens to equal the default, which Point alone cannot
// show. The routes' third point C is read this way.
std::optional<Vector3> OptPoint(const Settings& s, const char* key) {
    if (!s.Has(key)) return std::nullopt;
    return s.Point(key);
}

// The class is fixed at compile time, which lets BuildHealthBar pick the sign of what hurts this
// controller.
template <class C>
ScriptKind Controller(const char* name) {
    return {name, {{"lives", K::Int}, {"explosion", K::TemplateName}}, [](GameObject& host, const Settings& s) {
                auto& c = host.AddComponent<C>();
                // Lives are set before the health bar is built, because BuildHealthBar reads
                // maxlife from the controller it finds on the host. Without a controller there it
                // would build the panel for 1 life.
                c.SetLives(s.Int("lives", 3));
                c.explosion = s.Has("explosion") ? s.Template("explosion") : BossTemplates::Make("BossHit");
                c.skeletonAnimation = host.GetComponent<engine::SkeletonAnimation>();
                BuildHealthBar<C>(host);
            }};
}

// Shared by Transforming and, with speed added, by MarboAiCapdingang1. As this is a global that
// the table copies, the first lookup must not happen while globals are still being initialised, or
// the list could be empty.
const std::vector<SettingField> kTransformFields = {
    {"A", K::Point},          {"B", K::Point},          {"C", K::Point},           {"startPos", K::Point},
    {"luotban", K::Number},   {"timeBan", K::Number},   {"maxcount", K::Int},      {"ballTemplate", K::TemplateName},
    {"ballBoss", K::TemplateName}, {"ballBossTrai", K::TemplateName}, {"ballBossPhai", K::TemplateName},
    {"ballLaser", K::TemplateName}, {"BanBallLaser", K::TemplateName},
};

// A transforming boss's route, volleys and shot count.
template <class T>
void ReadRoute(T& m, const Settings& s) {
    // T needs no common base, only members with these names. A route without startPos gets A in
    // its place, and C stays empty when only two points are given.
    m.A = s.Point("A");
    m.B = s.Point("B");
    m.C = OptPoint(s, "C");
    m.startPos = s.Point("startPos", m.A);
    m.luotban = s.Num("luotban", 3);
    m.timeBan = s.Num("timeBan", 2);
    m.maxcount = s.Int("maxcount", 2);
}

// The side shots and laser every shooting boss fires, and its health panel.
template <class T>
void ReadSideShots(T& m, GameObject& host, const Settings& s) {
    // Shots the record leaves out become empty templates; no stock ones are filled in.
    m.ballBossTrai = s.Template("ballBossTrai");
    m.ballBossPhai = s.Template("ballBossPhai");
    m.ballLaser = s.Template("ballLaser");
    m.BanBallLaser = s.Template("BanBallLaser");
    // Finds the panel only once the controller has built it on this host, so the controller has to
    // be attached before the scripts that call this.
    m.canvasPanel = HealthPanelOf(host);
}

// ballTemplate and ballBoss are read here and not in the helpers, because MarboAiCapdingang1 uses
// the same helpers without them.
template <class T>
ScriptKind Transforming(const char* name) {
    return {name, kTransformFields, [](GameObject& host, const Settings& s) {
                auto& m = host.AddComponent<T>();
                ReadRoute(m, s);
                m.ballTemplate = s.Template("ballTemplate");
                m.ballBoss = s.Template("ballBoss");
                ReadSideShots(m, host, s);
            }};
}

// The starting point is called startPoint here, startPos for the transforming bosses and
// currentPos for Move and Move3. The checker refuses one script's key on another.
template <class T>
ScriptKind Patrol(const char* name) {
    return {name, {{"A", K::Point}, {"B", K::Point}, {"C", K::Point}, {"startPoint", K::Point}, {"speed", K::Number}},
            [](GameObject& host, const Settings& s) {
                auto& m = host.AddComponent<T>();
                m.A = s.Point("A");
                m.B = s.Point("B");
                m.C = OptPoint(s, "C");
                m.startPoint = s.Point("startPoint", m.A);
                m.speed = s.Num("speed", 1);
            }};
}

// ReadSideShots covers four of the listed templates, so a side shot added there needs its key in
// this list and in kTransformFields.
template <class T>
ScriptKind Shooter(const char* name) {
    return {name,
            {{"distance", K::Number}, {"maxcount", K::Int}, {"ballBoss", K::TemplateName}, {"ballBossTrai", K::TemplateName},
             {"ballBossPhai", K::TemplateName}, {"ballLaser", K::TemplateName}, {"BanBallLaser", K::TemplateName}},
            [](GameObject& host, const Settings& s) {
                auto& b = host.AddComponent<T>();
                b.distance = s.Num("distance", 3);
                b.maxcount = s.Int("maxcount", 2);
                b.ballBoss = s.Template("ballBoss");
                ReadSideShots(b, host, s);
            }};
}

// Appearance scripts sit on their own object, since the object they show starts hidden.
template <class T>
ScriptKind Appear(const char* name) {
    // The lambda keeps name as a bare pointer and reads it at each attach, so it has to be a
    // string literal or something else that outlives the table.
    return {name, {{"timeL", K::Number}, {"timeHide", K::Number}, {"speed", K::Number}}, [name](GameObject& host, const Settings& s) {
                GameObject& holder = host.scene().CreateObject(name);
                auto& a = holder.AddComponent<T>();
                a.boss = &host;
                a.timeL = s.Num("timeL", 1);
                // Chosen at compile time, so timeHide need only exist in HienBoss2 and speed only
                // in HienBoss2Tay.
                if constexpr (std::is_same_v<T, HienBoss2>) a.timeHide = s.Num("timeHide", 5);
                if constexpr (std::is_same_v<T, HienBoss2Tay>) a.speed = s.Num("speed", 3);
                // HienBoss and HienBoss2Tay hide the host as they attach. HienBoss2 leaves it as
                // it is, which is why BuildBossAndHazards hides the ruby pickup itself.
                if constexpr (!std::is_same_v<T, HienBoss2>) host.SetActive(false);
            }};
}

// Declared ahead because Scripts calls it, while the definition also needs Plain, which comes
// further down.
std::map<std::string, ScriptKind> MakeScripts();

const std::map<std::string, ScriptKind>& Scripts() {
    // Built once and never changed afterwards, so pointers handed out by FindScript hold for the
    // rest of the run.
    static const std::map<std::string, ScriptKind> table = MakeScripts();
    return table;
}

}  // namespace

namespace BossRegistry {

// Returns null for an unknown name. The record checker turns that into an error message, while
// BuildBossAndHazards uses the result directly because its names have been checked.
const ScriptKind* FindScript(const std::string& name) {
    auto it = Scripts().find(name);
    return it == Scripts().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptNames() {
    std::vector<std::string> v;
    // The map is sorted by key, so the checker's messages list the known scripts in alphabetical
    // order.
    for (const auto& [n, k] : Scripts()) v.push_back(n);
    return v;
}

// Through these the record code can ask about templates and looks without knowing BossTemplates or
// BossArt.
bool HasTemplate(const std::string& name) { return BossTemplates::Has(name); }
std::vector<std::string> TemplateNames() { return BossTemplates::Names(); }
engine::Template MakeTemplate(const std::string& name) { return BossTemplates::Make(name); }
bool IsLook(const std::string& look) { return BossArt::IsLook(look); }
std::vector<std::string> LookNames() { return BossArt::Looks(); }

}  // namespace BossRegistry

namespace {

// With an empty field list the checker refuses every key but script, plus the common ones on a
// hazard.
template <class T>
ScriptKind Plain(const char* name) {
    return {name, {}, [](GameObject& host, const Settings&) { host.AddComponent<T>(); }};
}

// A new script is added to this list. The template helpers serve families with the same settings,
// and the entries written out in full have settings or defaults of their own. A name starting with
// BossManager makes the checker treat the script as a controller.
std::map<std::string, ScriptKind> MakeScripts() {
    std::vector<ScriptKind> all = {
        Controller<BossManager>("BossManager"),
        Controller<BossManagerDacBiet>("BossManagerDacBiet"),
        Controller<BossManager2>("BossManager2"),
        Controller<BossManager3>("BossManager3"),
        Controller<BossManager4>("BossManager4"),
        Transforming<BossBienHinh>("BossBienHinh"),
        Transforming<BossBienHinh1>("BossBienHinh1"),
        Transforming<BossBienHinhBanGiua>("BossBienHinhBanGiua"),
        Transforming<BossBienHinhBanGiuaBossBang>("BossBienHinhBanGiuaBossBang"),
        Transforming<BossBienHinhBanGiuaBossBanhNo>("BossBienHinhBanGiuaBossBanhNo"),
        Transforming<BossBienHinhSkull>("BossBienHinhSkull"),
        Transforming<MarboAiCapBienHinh>("MarboAiCapBienHinh"),
        {"Move",
         {{"A", K::Point}, {"B", K::Point}, {"C", K::Point}, {"currentPos", K::Point}, {"speed", K::Number},
          {"ballTemplate", K::TemplateName}},
         [](GameObject& host, const Settings& s) {
             auto& m = host.AddComponent<Move>();
             m.A = s.Point("A");
             m.B = s.Point("B");
             m.C = OptPoint(s, "C");
             // With A = [-2, 3.5] and no currentPos, this becomes (-2, 3.5, 0).
             m.currentPos = s.Point("currentPos", m.A);
             m.speed = s.Num("speed", 1);
             m.ballTemplate = s.Template("ballTemplate");
         }},
        {"Move3",
         {{"A", K::Point}, {"B", K::Point}, {"currentPos", K::Point}, {"speed", K::Number}, {"contTime", K::Number},
          {"iceTemplate", K::TemplateName}},
         [](GameObject& host, const Settings& s) {
             auto& m = host.AddComponent<Move3>();
             m.A = s.Point("A");
             m.B = s.Point("B");
             m.currentPos = s.Point("currentPos", m.A);
             m.speed = s.Num("speed", 0.5f);
             m.contTime = s.Num("contTime", 3);
             m.iceTemplate = s.Template("iceTemplate");
         }},
        {"MarboAiCapdingang1",
         [] {
             // Extends a copy, so the transforming bosses still refuse speed.
             auto f = kTransformFields;
             f.push_back({"speed", K::Number});
             return f;
         }(),
         [](GameObject& host, const Settings& s) {
             auto& m = host.AddComponent<MarboAiCapdingang1>();
             // ReadRoute and ReadSideShots fill the same members as for a transforming boss; only
             // speed is read separately.
             ReadRoute(m, s);
             m.speed = s.Num("speed", 1);
             ReadSideShots(m, host, s);
         }},
        Patrol<BossMoi>("BossMoi"),
        Patrol<MoveLaser>("MoveLaser"),
        Plain<CsRotate>("CsRotate"),
        Plain<DontRotate>("DontRotate"),
        Shooter<Ban>("Ban"),
        Shooter<Ban1>("Ban1"),
        Shooter<BanSkull>("BanSkull"),
        Shooter<BanThuong>("BanThuong"),
        Shooter<BanOGIua>("BanOGIua"),
        Shooter<BanOGIua1>("BanOGIua1"),
        Shooter<BanOTren2>("BanOTren2"),
        Shooter<BanOTren3>("BanOTren3"),
        Shooter<SpriteBan>("SpriteBan"),
        Appear<HienBoss>("HienBoss"),
        Appear<HienBoss2>("HienBoss2"),
        Appear<HienBoss2Tay>("HienBoss2Tay"),
        // Hazards: each on its own object at the entry's position.
        {"ConChanBossBan",
         {{"ThoiGianHien", K::Number}, {"speed", K::Number}, {"VatChan", K::TemplateName}, {"VatChanBoomp", K::TemplateName}},
         [](GameObject& host, const Settings& s) {
             auto& c = host.AddComponent<ConChanBossBan>();
             // A copy of where Host put the object, taken once, so it does not follow later moves.
             // With "position": [-3.6, 0.5] it is (-3.6, 0.5, 0).
             c.vitri = host.transform().position();
             c.ThoiGianHien = s.Num("ThoiGianHien", 3);
             c.speed = s.Num("speed", 1);
             // A missing template is replaced by a stock one here, where the shooting scripts
             // would be left with an empty one.
             c.VatChan = s.Has("VatChan") ? s.Template("VatChan") : BossTemplates::Make("Rock");
             c.VatChanBoomp = s.Has("VatChanBoomp") ? s.Template("VatChanBoomp") : BossTemplates::Make("RockBomb");
         }},
        {"HienThiConChanMarboDiNgang",
         {{"ThoiGianHien", K::Number}, {"speed", K::Number}, {"distance", K::Number}, {"VatChan", K::TemplateName}},
         [](GameObject& host, const Settings& s) {
             auto& c = host.AddComponent<HienThiConChanMarboDiNgang>();
             c.vitri = host.transform().position();
             c.ThoiGianHien = s.Num("ThoiGianHien", 3);
             c.speed = s.Num("speed", 1);
             c.distance = s.Num("distance", 3);
             c.VatChan = s.Has("VatChan") ? s.Template("VatChan") : BossTemplates::Make("Plank");
         }},
        {"ConChanHienRa",
         {{"ThoiGianHien", K::Number}, {"distance", K::Number}, {"vitri", K::Points}, {"boss", K::TemplateName}},
         [](GameObject& host, const Settings& s) {
             auto& c = host.AddComponent<ConChanHienRa>();
             // Here vitri is the record's list of points, not the host's own position.
             c.vitri = s.Points("vitri");
             c.ThoiGianHien = s.Num("ThoiGianHien", 3);
             c.distance = s.Num("distance", 3);
             c.boss = s.Has("boss") ? s.Template("boss") : BossTemplates::Make("Bubble");
         }},
        {"TatHienVatChan", {{"a", K::Int}, {"b", K::Int}, {"VatChan", K::TemplateName}},
         [](GameObject& host, const Settings& s) {
             auto& t = host.AddComponent<TatHienVatChan>();
             t.a = s.Int("a", 2);
             t.b = s.Int("b", 2);
             engine::Template wall = s.Has("VatChan") ? s.Template("VatChan") : BossTemplates::Make("Wall");
             // VatChan points to a live object, not a template: the wall is made while attaching,
             // at the host's position and as its child.
             t.VatChan = &host.scene().Instantiate(wall, host.transform().position(), {}, &host.transform());
         }},
        {"ConBossBanOGiua", {{"distance", K::Number}, {"ballBoss", K::TemplateName}},
         [](GameObject& host, const Settings& s) {
             auto& c = host.AddComponent<ConBossBanOGiua>();
             c.distance = s.Num("distance", 3);
             c.ballBoss = s.Template("ballBoss");
         }},
        {"QuaySung",
         {{"touchPoint", K::Point}, {"sensor", K::Point}, {"sensorRadius", K::Number}, {"speed", K::Number},
          {"bullet", K::TemplateName}},
         [](GameObject& host, const Settings& s) {
             // Without a sensor the touch point serves for both: touchPoint [1, 2] alone puts each
             // at (1, 2, 0).
             BuildTurret(host, s.Point("touchPoint"), s.Point("sensor", s.Point("touchPoint")), s.Num("sensorRadius", 0.4f),
                         s.Num("speed", 6), s.Has("bullet") ? s.Template("bullet") : BossTemplates::Make("TurretBullet"));
         }},
        {"TimerCountdown", {{"timed", K::Int}, {"_winOrLose", K::Bool}},
         [](GameObject& host, const Settings& s) { BuildCountdown(host, s.Int("timed", 60), s.Bool("_winOrLose", false)); }},
        {"HienTimerBall", {{"time", K::Number}, {"point", K::Points}, {"BallTime", K::TemplateName}, {"life", K::Number}},
         [](GameObject& host, const Settings& s) {
             auto& h = host.AddComponent<HienTimerBall>();
             h.time = s.Num("time", 6);
             // Leaving out point gives an empty list, although the checker refuses an empty list
             // written in the record.
             h.point = s.Points("point");
             h.life = s.Num("life", 0);
             h.BallTime = s.Has("BallTime") ? s.Template("BallTime") : BossTemplates::Make("TimerPickup");
         }},
        {"UltimateIceBoom", {{"timeL", K::Number}, {"timeH", K::Number}},
         [](GameObject& host, const Settings& s) { BuildIceBomb(host, s.Num("timeL", 3), s.Num("timeH", 20)); }},
        {"BombTime", {}, [](GameObject& host, const Settings&) { BuildCountdownBomb(host); }},
        {"hangMarbo", {}, [](GameObject& host, const Settings&) { BuildHoleDisplay(host); }},
    };
    std::map<std::string, ScriptKind> out;
    // The key is copied before k is moved from, because a pair builds its first member first. If
    // two entries share a name, emplace keeps the earlier one and drops the later without an
    // error.
    for (ScriptKind& k : all) out.emplace(k.name, std::move(k));
    return out;
}

}  // namespace
