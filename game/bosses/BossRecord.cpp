/*
 * Validates the boss and hazard parts of a level's JSON, then turns them into scene objects.
 * Checker throws at the first fault, judging names and settings by what BossRegistry knows.
 * BuildBossAndHazards makes a host object for the boss and one for each hazard, looks up every
 * script by name and calls its attach function on the host. It repeats none of the checks, so
 * CheckBossSections must have accepted the same data first.
 */
#include "game/bosses/BossRecord.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/bosses/BossAppear.h"
#include "game/bosses/BossHazardViews.h"
#include "game/bosses/BossRegistry.h"
#include "game/bosses/BossView.h"
#include "game/level/Attacks.h"
#include "game/level/LevelRecord.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/RubyIncrease.h"

using nlohmann::json;

namespace {

// Keys of the boss object itself, apart from controller and scripts. The message in
// CheckBossSections lists them by hand, so a new key has to be added there too.
const std::vector<SettingField> kBossFields = {
    {"look", SettingKind::Look}, {"size", SettingKind::Number}, {"position", SettingKind::Point}, {"radius", SettingKind::Number}};
// Accepted on each hazard besides its script's own settings, because Host places and draws a
// hazard from that same entry. Boss scripts get no such extras: the boss section places their host
// once.
const std::vector<SettingField> kHazardFields = {
    {"position", SettingKind::Point}, {"look", SettingKind::Look}, {"size", SettingKind::Number}};

std::string Join(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

class Checker {
public:
    explicit Checker(std::string file) : file_(std::move(file)) {}

    // Being noreturn, it lets callers use a value right after the test that guards it, as Script
    // does with kind.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw LevelRecordError(file_ + ": field \"" + field + "\": " + what);
    }

    bool IsPoint(const json& v) const {
        // [0, 3.5] and [0, 3.5, 1] pass; [0] does not.
        if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
        for (const auto& x : v)
            if (!x.is_number()) return false;
        return true;
    }

    void Value(const json& v, SettingKind kind, const std::string& field) const {
        switch (kind) {
            // Whole numbers pass too, so 3 and 3.5 are both fine here, while Int refuses 3.0
            // because the parser stores it as floating point.
            case SettingKind::Number:
                if (!v.is_number()) Fail(field, "must be a number, not " + v.dump());
                break;
            case SettingKind::Int:
                if (!v.is_number_integer()) Fail(field, "must be a whole number, not " + v.dump());
                break;
            case SettingKind::Bool:
                if (!v.is_boolean()) Fail(field, "must be true or false, not " + v.dump());
                break;
            case SettingKind::Point:
                if (!IsPoint(v)) Fail(field, "must be a point [x, y] or [x, y, z], not " + v.dump());
                break;
            case SettingKind::Points:
                if (!v.is_array() || v.empty()) Fail(field, "must be a list of points, not " + v.dump());
                for (const auto& p : v)
                    if (!IsPoint(p)) Fail(field, "must be a list of points [x, y], not " + v.dump());
                break;
            case SettingKind::TemplateName:
                // The string test has to come first: get<std::string> on another type would throw
                // the JSON library's own error, which names neither the file nor the field.
                if (!v.is_string() || !BossRegistry::HasTemplate(v.get<std::string>()))
                    Fail(field, "names no template: " + v.dump() + " (known: " + Join(BossRegistry::TemplateNames()) + ")");
                break;
            case SettingKind::TemplateNames:
                if (!v.is_array()) Fail(field, "must be a list of template names, not " + v.dump());
                // An empty list passes here, unlike one of Points.
                for (const auto& n : v) Value(n, SettingKind::TemplateName, field);
                break;
            case SettingKind::Look:
                if (!v.is_string() || !BossRegistry::IsLook(v.get<std::string>()))
                    Fail(field, "names no look: " + v.dump() + " (known: " + Join(BossRegistry::LookNames()) + ")");
                break;
        }
    }

    // One script entry: "script" names a known script; every other key is one of its settings
    // (or of `common`) with a value of the right kind.
    const ScriptKind& Script(const json& e, const std::string& at, const std::vector<SettingField>& common) const {
        if (!e.is_object()) Fail(at, "must be an object with a \"script\", not " + e.dump());
        auto it = e.find("script");
        if (it == e.end() || !it->is_string()) Fail(at + ".script", "is missing: name the script");
        const ScriptKind* kind = BossRegistry::FindScript(it->get<std::string>());
        if (!kind) Fail(at + ".script", "names no script: " + it->dump() + " (known: " + Join(BossRegistry::ScriptNames()) + ")");
        for (auto f = e.begin(); f != e.end(); ++f) {
            if (f.key() == "script") continue;
            const SettingField* field = nullptr;
            // The script's own fields are searched before the common ones and the last match is
            // kept, so the common kind wins if both define a name.
            for (const auto* list : {&kind->fields, &common})
                for (const auto& sf : *list)
                    if (sf.name == f.key()) field = &sf;
            if (!field) Fail(at + "." + f.key(), "is not a setting of " + kind->name);
            Value(f.value(), field->kind, at + "." + f.key());
        }
        // The kind lives in the registry's static table, so the reference outlasts this call.
        return *kind;
    }

private:
    std::string file_;
};

// rfind at position 0 tests for a prefix, so BossManager2 counts as well. A new controller has to
// be named to match, and no other script may start this way, or it would be refused outside
// boss.controller.
bool IsController(const std::string& name) { return name.rfind("BossManager", 0) == 0; }

engine::GameObject& Host(engine::Scene& scene, const json& e, const std::string& name) {
    engine::GameObject& o = scene.CreateObject(name);
    engine::Scene& s = scene;
    Settings set(e, s);
    // Set before anything is attached, because some hazards copy the host's position while
    // attaching.
    o.transform().SetPosition(set.Point("position"));
    // A hazard may go without a look and then has no SkeletonAnimation. A boss must name one, and
    // its controller fetches the component from the host, so it has to exist before the controller
    // is attached.
    if (set.Has("look")) {
        auto& skel = o.AddComponent<engine::SkeletonAnimation>();
        BossView::RegisterAnimations(skel);
        BossView::Build(o, set.String("look"), set.Num("size", 1.2f));
    }
    return o;
}

}  // namespace

void CheckBossSections(const json& root, const std::string& fileName) {
    Checker c(fileName);
    // An absent or null section is accepted and simply means no boss.
    if (auto b = root.find("boss"); b != root.end() && !b->is_null()) {
        if (!b->is_object()) c.Fail("boss", "must be an object, not " + b->dump());
        for (auto f = b->begin(); f != b->end(); ++f) {
            if (f.key() == "controller" || f.key() == "scripts") continue;
            const SettingField* field = nullptr;
            for (const auto& sf : kBossFields)
                if (sf.name == f.key()) field = &sf;
            if (!field) c.Fail("boss." + f.key(), "is not a boss setting (look, size, position, radius, controller, scripts)");
            c.Value(f.value(), field->kind, "boss." + f.key());
        }
        if (!b->contains("look")) c.Fail("boss.look", "is missing: name how the boss looks");
        auto ctl = b->find("controller");
        if (ctl == b->end()) c.Fail("boss.controller", "is missing: a boss needs a controller (BossManager, ...)");
        const ScriptKind& k = c.Script(*ctl, "boss.controller", {});
        if (!IsController(k.name)) c.Fail("boss.controller.script", "must be a boss controller, not \"" + k.name + "\"");
        // Script has already checked that lives is a whole number, so get<int> cannot meet another
        // type here.
        if (ctl->contains("lives") && (*ctl)["lives"].get<int>() < 1) c.Fail("boss.controller.lives", "must be 1 or more");
        if (auto s = b->find("scripts"); s != b->end()) {
            if (!s->is_array()) c.Fail("boss.scripts", "must be a list of scripts, not " + s->dump());
            for (size_t i = 0; i < s->size(); ++i) {
                // Messages count from 1: the first entry is reported as boss.scripts[1].
                const std::string at = "boss.scripts[" + std::to_string(i + 1) + "]";
                const ScriptKind& sk = c.Script((*s)[i], at, {});
                if (IsController(sk.name)) c.Fail(at + ".script", "a boss has one controller, given in boss.controller");
            }
        }
    }
    if (auto h = root.find("hazards"); h != root.end() && !h->is_null()) {
        if (!h->is_array()) c.Fail("hazards", "must be a list of scripts, not " + h->dump());
        for (size_t i = 0; i < h->size(); ++i) {
            const std::string at = "hazards[" + std::to_string(i + 1) + "]";
            const ScriptKind& sk = c.Script((*h)[i], at, kHazardFields);
            if (IsController(sk.name)) c.Fail(at + ".script", "a boss controller belongs in the \"boss\" section");
        }
    }
}

void BuildBossAndHazards(engine::Scene& scene, const Attacks& attacks) {
    const bool boss = attacks.boss.is_object(), hazards = attacks.hazards.is_array() && !attacks.hazards.empty();
    if (!boss && !hazards) return;
    BuildCannonDetector(scene);
    // Filled only while empty, so building again with the same PlayUtils does not add the four
    // bonuses twice.
    if (PlayUtils* pu = PlayUtils::instance; pu && pu->time.empty())
        for (int k = 1; k <= 4; ++k) pu->time.push_back(BossRegistry::MakeTemplate("TimeBonus" + std::to_string(k)));
    if (boss) {
        const json& b = attacks.boss;
        engine::GameObject& host = Host(scene, b, "Boss");
        host.SetTag("Item");  // a fired ball that reaches the boss bursts on it
        Settings set(b, scene);
        // Without a radius the collider follows the size: 1.6 gives 0.672 and the default 1.2
        // gives 0.504. That default has to stay equal to the one in Host, or the collider no
        // longer fits the picture.
        host.AddComponent<engine::SphereCollider>().radius = set.Num("radius", set.Num("size", 1.2f) * 0.42f);
        const json& ctl = b["controller"];
        // The controller goes first because it builds the health panel, which the shooting scripts
        // fetch with HealthPanelOf while they attach. In the other order they would find none.
        BossRegistry::FindScript(ctl["script"].get<std::string>())->attach(host, Settings(ctl, scene));
        if (b.contains("scripts"))
            for (const json& e : b["scripts"]) BossRegistry::FindScript(e["script"].get<std::string>())->attach(host, Settings(e, scene));
        // A boss level's ruby pickup shows for a while after the start, and only when the level is
        // played for the first time (RubyIncrease::flag, which HienBoss2 reads).
        if (attacks.rubyPickup)
            if (RubyIncrease* ruby = RubyIncrease::Create(scene, *attacks.rubyPickup)) {
                // The pickup starts hidden, so the script that shows it sits on a separate object.
                // If Create returns null, neither is set up.
                ruby->gameObject().SetActive(false);
                engine::GameObject& holder = scene.CreateObject("HienBoss2");
                holder.AddComponent<HienBoss2>().boss = &ruby->gameObject();
            }
    }
    if (hazards) {
        for (const json& e : attacks.hazards) {
            const std::string name = e["script"].get<std::string>();
            // Each entry gets its own object, so two hazards with the same script share only the
            // name.
            engine::GameObject& host = Host(scene, e, name);
            BossRegistry::FindScript(name)->attach(host, Settings(e, scene));
        }
    }
}
