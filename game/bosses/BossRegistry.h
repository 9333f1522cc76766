#pragma once
// One registry for everything a boss or hazard level is made of: the scripts a level record may
// name (controllers, movement, shooters, spawners, timers) with the settings each reads, and the
// projectile, obstacle and pickup templates those settings may name. The record loader checks a
// record against it; the builder creates the objects through it.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The kinds of value a script setting may hold.
enum class SettingKind { Number, Int, Bool, Point, Points, TemplateName, TemplateNames, Look };

struct SettingField {
    std::string name;
    SettingKind kind;
};

/// A script's settings as the record gave them, already checked: getters return the default
/// only when the field is absent.
class Settings {
public:
    Settings(const nlohmann::json& values, engine::Scene& scene) : v_(values), scene_(scene) {}

    bool Has(const char* key) const { return v_.contains(key) && !v_[key].is_null(); }
    float Num(const char* key, float def) const;
    int Int(const char* key, int def) const;
    bool Bool(const char* key, bool def) const;
    engine::Vector3 Point(const char* key, engine::Vector3 def = {}) const;
    std::vector<engine::Vector3> Points(const char* key) const;
    std::string String(const char* key, const std::string& def = {}) const;
    /// The template the field names, or an empty template when absent.
    engine::Template Template(const char* key) const;
    std::vector<engine::Template> Templates(const char* key) const;

private:
    const nlohmann::json& v_;
    engine::Scene& scene_;
};

struct ScriptKind {
    std::string name;
    std::vector<SettingField> fields;
    /// Adds the script's components to `host` (the boss object, or the hazard's own object).
    std::function<void(engine::GameObject& host, const Settings& s)> attach;
};

namespace BossRegistry {

const ScriptKind* FindScript(const std::string& name);
std::vector<std::string> ScriptNames();
/// Whether a template of that name exists (projectiles, obstacles, pickups, effects).
bool HasTemplate(const std::string& name);
std::vector<std::string> TemplateNames();
engine::Template MakeTemplate(const std::string& name);
/// The looks a boss may be drawn with.
bool IsLook(const std::string& look);
std::vector<std::string> LookNames();

}  // namespace BossRegistry
