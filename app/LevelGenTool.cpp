// The campaign generator: writes data/levels/Level_N.json for the generated part of the campaign
// from one plan (themes every ten levels, things introduced one at a time and then combined,
// colours and speed rising gently) and the path families of tools/PathShapes. Levels before 22 (written
// by hand) are left as they are. Its tuning (a speed offset per level, the star scores, the
// layouts passed over, a boss's lives and a level's chain in percent) lives in
// tools/levelgen-tuning.json:
//   gp_levelgen                      write the records from the plan and the tuning
//   gp_levelgen --tune levelcheck.csv    move each level's speed toward the target win rate
//   gp_levelgen --stars levelcheck.csv   set each level's star score from its won games
//   gp_levelgen --repath-first-bosses    give the first bosses' records (11-21) layouts of their own
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"
#include "game/level/LevelRecord.h"
#include "tools/LevelCheck.h"
#include "tools/LevelGeometry.h"
#include "tools/PathShapes.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Levels before FIRST are kept as they are (the first chapter and the first bosses).
constexpr int FIRST = 22, LAST = 100;

// Boss levels of the generated part: the slot, and the level whose boss (and hazards) it meets
// again, with more lives and fiercer attacks each time. Every boss of the first chapters comes
// back at least twice; where the guide shows "Hit the boss with balls to win" (30, 40, ... 70)
// the boss is one fired balls hurt.
struct BossSlot {
    int level, from;
};
const BossSlot BOSSES[] = {{25, 6},  {30, 14}, {40, 15}, {45, 12}, {50, 19}, {55, 13}, {60, 14}, {65, 11},
                           {70, 15}, {75, 6},  {80, 12}, {85, 13}, {90, 11}, {95, 15}, {100, 19}};

const BossSlot* BossAt(int level) {
    for (const BossSlot& b : BOSSES)
        if (b.level == level) return &b;
    return nullptr;
}

// How often the boss of a slot has come back, this time included.
int Meetings(const BossSlot& slot) {
    int met = 0;
    for (const BossSlot& b : BOSSES) met += b.from == slot.from && b.level <= slot.level;
    return met;
}

struct Theme {
    const char* quad;
    const char* music;
};
// One theme a decade: the background (and with it the groove's look) and the music.
const Theme THEMES[10] = {{"QuadMeadow", "Main1"}, {"QuadLagoon", "Main2"}, {"QuadDusk", "Main3"},
                          {"QuadDesert", "Main1"}, {"QuadForest", "Main2"}, {"QuadCandy", "Main3"},
                          {"QuadVolcano", "Main1"}, {"QuadGlacier", "Main2"}, {"QuadCosmos", "Main3"},
                          {"QuadReef", "Main1"}};

unsigned Hash(int level, int k) {
    unsigned h = static_cast<unsigned>(level) * 2246822519u + static_cast<unsigned>(k) * 3266489917u + 7u;
    h ^= h >> 15;
    h *= 668265263u;
    h ^= h >> 13;
    return h;
}
bool Chance(int level, int k, int percent) { return static_cast<int>(Hash(level, k) % 100) < percent; }

PathShapes::Family FamilyOf(int level, int shift = 0) {
    using F = PathShapes::Family;
    level += shift * 36;  // the next one-path family, the same slot otherwise
    // Two paths every fourth level, a sliding cannon now and then, the one-path families in turn.
    if (level % 4 == 3) {
        // Twin serpentines, and twin columns more than every other time, lose to the auto-player
        // however slow: too little of their chains faces the cannon.
        static const F twins[] = {F::TwinSpirals, F::TwinColumns, F::TwinSpirals};
        return twins[(level / 4) % 3];
    }
    if (level % 9 == 4) return F::SlideRows;
    static const F singles[] = {F::Spiral, F::Rows, F::Horseshoe, F::Columns, F::Snake};
    return singles[level % 5];
}

struct Tuning {
    std::map<int, double> speed;  // log offset of the level's speed
    std::map<int, int> score;     // the star score
    std::map<int, int> layout;    // how many layouts of its family the level has passed over
    std::map<int, int> lives;     // a boss's lives in percent of its plan's (100: as planned)
    std::map<int, int> chain;     // the level's balls in percent of its plan's (100: as planned)
};

// A level's speed before its tuning, and the bounds the tuned speed is held in.
constexpr double MIN_SPEED = 0.15, MAX_SPEED = 1.2;
double PlanSpeed(int level) { return 0.36 + 0.16 * (level - FIRST) / double(LAST - FIRST); }

std::string TuningPath() { return std::string(GP_SOURCE_DIR) + "/tools/levelgen-tuning.json"; }

Tuning LoadTuning() {
    Tuning t;
    std::ifstream in(TuningPath());
    if (!in) return t;
    json j = json::parse(in);
    const json speed = j.value("speed", json::object()), score = j.value("score", json::object());
    const json layout = j.value("layout", json::object());
    for (auto& [k, v] : speed.items()) t.speed[std::stoi(k)] = v.get<double>();
    for (auto& [k, v] : score.items()) t.score[std::stoi(k)] = v.get<int>();
    for (auto& [k, v] : layout.items()) t.layout[std::stoi(k)] = v.get<int>();
    const json lives = j.value("lives", json::object());
    for (auto& [k, v] : lives.items()) t.lives[std::stoi(k)] = v.get<int>();
    const json chain = j.value("chain", json::object());
    for (auto& [k, v] : chain.items()) t.chain[std::stoi(k)] = v.get<int>();
    return t;
}

void SaveTuning(const Tuning& t) {
    ordered_json j;
    j["speed"] = ordered_json::object();
    j["score"] = ordered_json::object();
    j["layout"] = ordered_json::object();
    for (auto& [k, v] : t.speed) j["speed"][std::to_string(k)] = std::round(v * 1000) / 1000;
    for (auto& [k, v] : t.score) j["score"][std::to_string(k)] = v;
    for (auto& [k, v] : t.layout)
        if (v) j["layout"][std::to_string(k)] = v;
    j["lives"] = ordered_json::object();
    for (auto& [k, v] : t.lives)
        if (v != 100) j["lives"][std::to_string(k)] = v;
    j["chain"] = ordered_json::object();
    for (auto& [k, v] : t.chain)
        if (v != 100) j["chain"][std::to_string(k)] = v;
    std::ofstream(TuningPath()) << j.dump(2) << "\n";
}

std::string LevelPath(int level) { return std::string(GP_SOURCE_DIR) + "/data/levels/Level_" + std::to_string(level) + ".json"; }

bool Kept(int level) { return level < FIRST; }

ordered_json ReadRecord(int level) {
    std::ifstream in(LevelPath(level));
    if (!in) throw std::runtime_error(LevelPath(level) + ": cannot be read");
    return ordered_json::parse(in);
}

// The boss's lives at a slot: 5 % more each time it comes back, times the level's tuning, and
// always more than the time before.
int BossLives(const BossSlot& slot, const Tuning& tuning) {
    const int first = ReadRecord(slot.from)["boss"]["controller"].value("lives", 0);
    const double tuned = tuning.lives.count(slot.level) ? tuning.lives.at(slot.level) / 100.0 : 1.0;
    const int lives = static_cast<int>(std::lround(first * (1 + 0.05 * Meetings(slot)) * tuned));
    int before = first;
    for (const BossSlot& b : BOSSES)
        if (b.from == slot.from && b.level < slot.level) before = BossLives(b, tuning);
    return std::max(lives, before + 1);
}

// A wave whose balls wear ice: generator colours, some under `maxIce` layers or fewer.
// A bomb, when asked for, sits in the middle of the wave.
std::string ListWave(int level, int wave, int balls, int maxIce, int percent, bool bomb) {
    std::string list = "c";
    for (int i = 1; i < balls; ++i) {
        std::string piece = "c";
        if (Chance(level, 100 + wave * 97 + i, percent)) piece += "i" + std::to_string(1 + Hash(level, 300 + i) % maxIce);
        if (bomb && i == balls / 2) piece = "a";
        list += " " + piece;
    }
    return list;
}

// A wave for a boss hurt by black balls: pairs of one colour each followed by a black ball (a
// shot that matches the pair takes the black with it), then generator colours.
std::string BlackWave(int level, int balls, int blacks, int colours) {
    std::string list;
    int used = 0;
    for (int g = 0; g < blacks; ++g) {
        const std::string k = std::to_string(1 + Hash(level, 400 + g) % colours);
        list += (list.empty() ? "" : " ") + k + " " + k + " b c";
        used += 4;
    }
    for (; used < balls; ++used) list += " c";
    return list;
}

// A wave for the golem, hurt by each ball freed of its ice: `count` balls under one or two
// layers, evenly spread among generator colours.
std::string IceWave(int balls, int count) {
    std::string list;
    for (int i = 0; i < balls; ++i) {
        const bool iced = count > 0 && (i * count) / balls != ((i + 1) * count) / balls;
        list += std::string(i ? " " : "") + (iced ? (i % 3 == 0 ? "ci2" : "ci1") : "c");
    }
    return list;
}

ordered_json Record(int level, const Tuning& tuning, int variant, int shift) {
    const double progress = (level - FIRST) / double(LAST - FIRST);  // 0 … 1 over the generated levels
    const Theme& theme = THEMES[(level - 1) / 10];
    const BossSlot* boss = BossAt(level);
    // A boss low on the screen gets the low spiral; one with pickups in the middle, the U.
    if (boss) variant = 2 * (variant / 2) + (boss->from == 6 ? 0 : boss->from == 11 ? 1 : variant % 2);
    const PathShapes::Layout layout = PathShapes::Make(boss ? PathShapes::Family::Arena : FamilyOf(level, shift), variant);
    const int paths = static_cast<int>(layout.paths.size());

    const int colours = level <= 15 ? 4 : level <= 45 ? 5 : (level <= 55 && level % 2 == 0) ? 5 : 6;
    const double tune = tuning.speed.count(level) ? tuning.speed.at(level) : 0.0;
    const double speed = std::clamp(PlanSpeed(level) * std::exp(tune), MIN_SPEED, MAX_SPEED);
    // The whole chain grows with the campaign; two paths share it. A short path that only a
    // crawling chain makes fair gets fewer balls instead (the tuning's `chain`), so it stays
    // as long to play as its neighbours.
    const double chain = tuning.chain.count(level) ? tuning.chain.at(level) / 100.0 : 1.0;
    const int balls = static_cast<int>(std::lround((46 + 180 * progress) * (paths == 2 ? 0.45 : 1.0) * chain));
    const int waves = 2 + level % 3;

    // What the level's chains hold: each kind from its first level on, not on every level.
    const int maxIce = level >= 61 ? 4 : level >= 41 ? 3 : 2;
    // A boss hurt by black balls or ghosts gets plain waves to carry them; the golem, ice.
    const std::string bossKind = boss ? ReadRecord(boss->from)["boss"]["controller"].value("script", "") : "";
    const bool fedBoss = bossKind == "BossManager2" || bossKind == "BossManager4";
    const bool ice = !fedBoss && (Chance(level, 1, 45) || level == 41 || level == 61 || bossKind == "BossManager3");
    const bool hidden = Chance(level, 2, 50);
    const bool black = Chance(level, 3, 40);
    const bool ghost = level >= 14 && Chance(level, 4, 35);
    const bool bomb = level == 35 || (level > 35 && !fedBoss && Chance(level, 5, 25));

    ordered_json r;
    r["speed"] = std::round(speed * 1000) / 1000;
    r["numPaths"] = paths;
    r["colorBall"] = colours;
    r["maxSameBalls"] = 4;
    r["sameBallCoef"] = 200;
    r["score"] = tuning.score.count(level) ? tuning.score.at(level) : balls * paths * 260;
    r["shooterType"] = layout.slidingCannon ? "Up" : "Rotate";
    r["cannonPosition"] = {std::round(layout.cannon.x * 100) / 100, std::round(layout.cannon.y * 100) / 100};
    r["quad"] = theme.quad;
    r["paths"] = "PathHolder";
    r["theme"] = {{"music", theme.music}};
    r["itemConfig"] = {{"maxItems", 5}, {"randomCoef", 30}, {"minExplodeBalls", 4}, {"gapTime", 11}};
    ordered_json attacks = ordered_json::array();
    int left = balls;
    for (int w = 0; w < waves; ++w) {
        const int share = w == waves - 1 ? left : balls / waves;
        left -= share;
        ordered_json a;
        const double delay = w == 0 ? 0 : 2 + (Hash(level, 40 + w) % 3);
        const bool iceWave = ice && w == 1;
        if (bossKind == "BossManager3") {
            // The golem's ice: a few balls more than its lives over all waves.
            a["listBalls"] = IceWave(share, std::min(share, (BossLives(*boss, tuning) + 3 + waves - 1) / waves));
        } else if (w == 0 && bossKind == "BossManager2") {
            // The imp's blacks come first, a few more than its lives.
            a["listBalls"] = BlackWave(level, share, BossLives(*boss, tuning) + 1, colours);
        } else if (iceWave || (bomb && w == waves - 1)) {
            a["listBalls"] = ListWave(level, w, share, maxIce, iceWave ? 25 : 0, bomb && w == waves - 1);
        } else {
            a["ballFrom"] = std::max(4, share - 2);
            a["ballTo"] = share + 2;
            if (hidden) a["numHidden"] = 1 + static_cast<int>(Hash(level, 50 + w) % (1 + share / 14));
            // A short wave carries no black ball: its blacks end up side by side at the chain's
            // tail, and a pair of blacks takes a bomb to clear.
            if (black && share >= 16) a["numBlack"] = 1 + static_cast<int>(Hash(level, 60 + w) % (1 + share / 20));
            // A ghost is never matched: it rolls into the hole, so one a path at most.
            if (ghost && w == waves - 1) a["numGhost"] = 1;
        }
        a["delay"] = delay;
        attacks.push_back(a);
    }
    r["attacks"] = attacks;
    ordered_json nodes = ordered_json::array();
    for (const auto& path : layout.paths) {
        ordered_json list = ordered_json::array();
        for (const auto& p : path) list.push_back({p.x, p.y});
        nodes.push_back(list);
    }
    r["pathNodes"] = nodes;
    if (boss) {
        // The boss and hazards of its first level, with more lives and quicker attacks the more
        // often it is met.
        const ordered_json from = ReadRecord(boss->from);
        const int met = Meetings(*boss);
        r["boss"] = from["boss"];
        ordered_json& controller = r["boss"]["controller"];
        const int lives = BossLives(*boss, tuning);
        if (controller.contains("lives")) controller["lives"] = lives;
        const double quicker = 1 + 0.08 * met;
        for (ordered_json& script : r["boss"]["scripts"]) {
            // Waits between volleys and seekers shorten, volleys grow, walkers hurry.
            for (const char* wait : {"timeBan", "contTime", "distance"})
                if (script.contains(wait)) script[wait] = std::round(script[wait].get<double>() / quicker * 100) / 100;
            if (script.contains("luotban")) script["luotban"] = script["luotban"].get<double>() + met / 2;
            if (script.contains("speed") && script.value("script", "").rfind("Hien", 0) != 0)
                script["speed"] = std::round(script["speed"].get<double>() * (1 + 0.05 * met) * 100) / 100;
        }
        if (from.contains("hazards")) r["hazards"] = from["hazards"];
        // The ghost gets enough ghosts in its waves: a few more than its lives.
        const int perWave = (lives + 3 + waves - 1) / waves;
        for (ordered_json& a : r["attacks"])
            if (a.contains("ballFrom") && bossKind == "BossManager4") a["numGhost"] = std::max(a.value("numGhost", 0), perWave);
    }
    return r;
}

// The arena of a first boss: a low spiral around the cannon, or a U entering from the left or the
// right. Level 16's turret sensor stands on the left side (x = -2.95), so its U keeps that side.
std::vector<PathShapes::Nodes> FirstBossArena(int level, int v) {
    static const std::map<int, char> kinds = {{12, 'R'}, {14, 'S'}, {15, 'L'}, {16, 'T'}, {17, 'R'},
                                              {18, 'L'}, {19, 'R'}, {21, 'R'}};
    const auto k = kinds.find(level);
    const char kind = k == kinds.end() ? 'T' : k->second;
    if (kind == 'T') return {PathShapes::ArenaU(v, 2.95f, true)};
    // Arena variants alternate spiral and U, and a U's side turns every other pair.
    for (;; ++v) {
        const bool spiral = v % 2 == 0, fromLeft = (v / 2) % 2 == 0;
        if (kind == 'S' ? spiral : !spiral && fromLeft == (kind == 'L')) return PathShapes::Make(PathShapes::Family::Arena, v).paths;
    }
}

std::vector<LevelCheck::Figures> ReadCsv(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::string line;
    std::getline(in, line);
    std::vector<LevelCheck::Figures> out;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::vector<std::string> f;
        for (std::string c; std::getline(s, c, ',');) f.push_back(c);
        if (f.size() < 11) continue;
        LevelCheck::Figures x;
        x.level = std::stoi(f[0]);
        x.games = std::stoi(f[2]);
        x.wins = std::stoi(f[3]);
        x.target = std::stod(f[5]);
        x.winScoreMin = std::stoi(f[9]);
        x.winScoreHigh = std::stoi(f[10]);
        out.push_back(x);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    engine::SetDataDir(std::string(GP_SOURCE_DIR) + "/data");
    Tuning tuning = LoadTuning();
    std::string mode = argc > 1 ? argv[1] : "";
    // Off by default: the first bosses' records are tuned with their layouts (a golem hurt by
    // freed ice needs its chain where it was).
    const bool repathFirstBosses = mode == "--repath-first-bosses";
    if (repathFirstBosses) mode.clear();
    if ((mode == "--tune" || mode == "--stars") && argc > 2) {
        for (const LevelCheck::Figures& f : ReadCsv(argv[2])) {
            if (f.level < FIRST || Kept(f.level)) continue;
            if (mode == "--tune") {
                // Winning more than the curve asks: faster; less: slower.
                // A level never (or always) won says little about how far off it is: a bigger step.
                // A small gain: a tenth faster can cost a level twenty points.
                double step = 0.25 * (f.winRate() - f.target);
                if (f.wins == 0) step -= 0.15;
                if (f.wins == f.games && f.target < 0.95) step += 0.05;
                // The offset stays where it still moves the speed; a level far too hard at the
                // slowest speed, or far too easy at the fastest, gets the next layout of its
                // family, at its planned speed.
                const double low = std::log(MIN_SPEED / PlanSpeed(f.level)), high = std::log(MAX_SPEED / PlanSpeed(f.level));
                double& offset = tuning.speed[f.level];
                const bool tooEasy = offset >= high - 0.01 && f.winRate() > f.target + 0.25;
                const bool tooHard = offset <= low + 0.01 && f.winRate() < f.target - 0.25;
                if ((tooEasy || tooHard) && BossAt(f.level)) {
                    // A boss that falls before the chain matters gets more lives; one that
                    // outlasts the slowest chain, fewer.
                    int& lives = tuning.lives.try_emplace(f.level, 100).first->second;
                    lives = std::max(40, lives + (tooEasy ? 25 : -15));
                } else if (tooHard || tooEasy) {
                    ++tuning.layout[f.level];
                    offset = 0;
                } else {
                    offset = std::clamp(offset + step, low, high);
                }
            } else if (f.wins > 0) {
                // One star for any win, three for a game among the best fifth of wins.
                const double s = std::min(f.winScoreHigh / 0.9, f.winScoreMin / 0.3);
                tuning.score[f.level] = std::max(1000, static_cast<int>(std::floor(s / 500) * 500));
            }
        }
        SaveTuning(tuning);
    } else if (!mode.empty()) {
        std::cerr << "usage: gp_levelgen [--tune levelcheck.csv | --stars levelcheck.csv | --repath-first-bosses]\n";
        return 2;
    }
    // The first bosses share two layouts; each gets its own, keeping its boss, hazards, waves and
    // cannon, and the left side where their pickups and obstacles stand (x = -2.95). Its own means
    // unlike every other record, the generated ones as they stand; those are not written then.
    std::vector<Attacks> generated;
    if (repathFirstBosses)
        for (int level = FIRST; level <= LAST; ++level)
            if (std::filesystem::is_regular_file(LevelPath(level)))
                generated.push_back(ParseAttacks(ReadRecord(level).dump(), LevelRecordName(level)));
    std::vector<Attacks> firstBosses;
    for (int level = 1; level < FIRST; ++level) {
        ordered_json r = ReadRecord(level);
        const bool boss = r.contains("boss") || r.contains("hazards");
        const bool arena = r["numPaths"] == 1 && r["cannonPosition"] == ordered_json::array({0, -1.9});
        const bool hooks = r["numPaths"] == 2 && level == 20;
        if (repathFirstBosses && boss && level != 11 && (arena || hooks)) {
            for (int attempt = 0;; ++attempt) {
                const int v = level * 7 + 1001 * attempt;
                std::vector<PathShapes::Nodes> paths = arena ? FirstBossArena(level, v) : PathShapes::TwinHooks(v);
                ordered_json nodes = ordered_json::array();
                for (const auto& path : paths) {
                    ordered_json list = ordered_json::array();
                    for (const auto& p : path) list.push_back({std::round(double{p.x} * 1000) / 1000, std::round(double{p.y} * 1000) / 1000});
                    nodes.push_back(list);
                }
                r["pathNodes"] = nodes;
                const Attacks a = ParseAttacks(r.dump(), LevelRecordName(level));
                bool fits = LevelGeometry::Check(a).empty();
                for (size_t k = 0; fits && k < firstBosses.size(); ++k) fits = !LevelGeometry::SamePaths(a, firstBosses[k]);
                for (size_t k = 0; fits && k < generated.size(); ++k) fits = !LevelGeometry::SamePaths(a, generated[k]);
                if (fits) break;
                if (attempt == 60) {
                    std::cerr << "gp_levelgen: level " << level << ": no sound arena in 60 variants\n";
                    return 1;
                }
            }
            std::ofstream(LevelPath(level)) << r.dump(2) << "\n";
        }
        firstBosses.push_back(ParseAttacks(r.dump(), LevelRecordName(level)));
    }
    if (repathFirstBosses) {
        std::printf("gp_levelgen: first bosses repathed (levels 1-%d), generated records kept\n", FIRST - 1);
        return 0;
    }
    std::vector<Attacks> earlier = firstBosses;

    // Every layout must be sound and its own: a variant the checker would refuse, or one that
    // repeats an earlier level's path, gives way to the next variant.
    int written = 0;
    for (int level = FIRST; level <= LAST; ++level) {
        if (Kept(level)) continue;
        ordered_json record;
        for (int attempt = 0;; ++attempt) {
            const int layout = tuning.layout.count(level) ? tuning.layout.at(level) : 0;
            record = Record(level, tuning, level + 1001 * (attempt + layout), (attempt + layout) / 20);
            const Attacks a = ParseAttacks(record.dump(), LevelRecordName(level));
            bool fits = LevelGeometry::Check(a).empty();
            for (size_t k = 0; fits && k < earlier.size(); ++k) fits = !LevelGeometry::SamePaths(a, earlier[k]);
            if (fits) {
                earlier.push_back(a);
                break;
            }
            if (attempt == 60) {
                for (auto& f : LevelGeometry::Check(a)) std::cerr << f << "\n";
                std::cerr << "gp_levelgen: level " << level << ": no sound layout of its family in 60 variants\n";
                return 1;
            }
        }
        std::ofstream(LevelPath(level)) << record.dump(2) << "\n";
        ++written;
    }
    std::printf("gp_levelgen: wrote %d records (levels %d-%d; the levels before are kept)\n", written, FIRST, LAST);
    return 0;
}
