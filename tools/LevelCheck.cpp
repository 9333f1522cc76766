/*
 * Turns the auto-player's raw games into per-level figures and decides whether the campaign's
 * difficulty holds up. Summarise folds one level's games into a Figures, SetTargets fills in the
 * wanted win rate, Judge compares the two, and ToCsv writes them out. Summarise leaves `target` at
 * 0, so SetTargets has to run before Judge or ToCsv. The list must be in level order, since
 * SetTargets and Judge look at the entry before each level.
 */
#include "tools/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace LevelCheck {

namespace {

// Takes doubles only, so formats must use floating conversions even for level numbers (%.0f).
// Arguments the format does not use are ignored, and longer text is cut to the buffer.
std::string Fmt(const char* f, double a, double b = 0, double c = 0, double d = 0) {
    char buf[240];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

// Sample deviation, dividing by n - 1: for 2, 4, 6 the mean is 4, the squares sum to 8 and the
// deviation is 2. An empty list gives 0 for both, a single value a deviation of 0.
void MeanSd(const std::vector<double>& v, double& mean, double& sd) {
    mean = sd = 0;
    if (v.empty()) return;
    mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    double s = 0;
    for (double x : v) s += (x - mean) * (x - mean);
    sd = v.size() > 1 ? std::sqrt(s / (v.size() - 1)) : 0;
}

}  // namespace

// Lost and unfinished games count in the means too; only the win scores are limited to games won.
Figures Summarise(int level, bool boss, const std::vector<Game>& games) {
    Figures f;
    f.level = level;
    f.boss = boss;
    std::vector<double> scores, frames, winScores;
    double shots = 0, fell = 0;
    for (const Game& g : games) {
        ++f.games;
        if (!g.finished) ++f.unfinished;
        if (g.won) {
            ++f.wins;
            winScores.push_back(g.score);
        }
        scores.push_back(g.score);
        frames.push_back(static_cast<double>(g.frames));
        shots += g.shots;
        fell += g.fell;
    }
    MeanSd(scores, f.meanScore, f.sdScore);
    MeanSd(frames, f.meanFrames, f.sdFrames);
    if (f.games) {
        f.meanShots = shots / f.games;
        f.meanFell = fell / f.games;
    }
    if (!winScores.empty()) {
        std::sort(winScores.begin(), winScores.end());
        f.winScoreMin = static_cast<int>(winScores.front());
        // With 10 wins the index is 8, so eight of the sorted scores come before the one taken; a
        // single win gives its own score.
        f.winScoreHigh = static_cast<int>(winScores[std::min(winScores.size() - 1, winScores.size() * 4 / 5)]);
    }
    return f;
}

// Level 50 aims at 1 - 0.7 * 49 / 99, about 0.65; as a boss about 0.55, after a boss about 0.70.
// Levels past 100 stay at 0.3, and a boss following a boss gets the dip, not the breather.
double TargetWinRate(int level, bool boss, bool afterBoss) {
    const double t = 1.0 - 0.7 * std::clamp(level - 1, 0, 99) / 99.0;
    if (boss) return std::max(0.2, t - 0.1);
    if (afterBoss) return std::min(1.0, t + 0.05);
    return t;
}

void SetTargets(std::vector<Figures>& levels) {
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i].target = TargetWinRate(levels[i].level, levels[i].boss, i > 0 && levels[i - 1].boss);
}

// Rates are judged only if every level has enough games; one short level turns the rate checks off
// for the whole list, while unfinished games are still faulted.
Verdict Judge(const std::vector<Figures>& levels, long long frameLimit) {
    Verdict v;
    const bool rates = !levels.empty() && std::all_of(levels.begin(), levels.end(), [](const Figures& f) {
        return f.games >= MIN_GAMES_FOR_RATES;
    });
    if (!rates && !levels.empty())
        v.notes.push_back("win rates not judged: they need " + std::to_string(MIN_GAMES_FOR_RATES) + " games a level");
    for (size_t i = 0; i < levels.size(); ++i) {
        const Figures& f = levels[i];
        const std::string name = "level " + std::to_string(f.level);
        if (f.unfinished)
            v.faults.push_back(name + ": " + std::to_string(f.unfinished) + " of " + std::to_string(f.games) +
                               " games did not end within " + std::to_string(frameLimit) + " frames");
        if (!rates) continue;
        if (f.wins == 0) v.faults.push_back(name + ": never won in " + std::to_string(f.games) + " games");
        // A gap in the level numbers leaves no real neighbour to compare with.
        if (i == 0 || levels[i - 1].level != f.level - 1) continue;
        const Figures& p = levels[i - 1];
        // The change in win rate less the change the target asks for. From 0.90 (target 0.80) to
        // 0.50 (target 0.75) it is -0.40 + 0.05 = -0.35.
        const double step = (f.winRate() - p.winRate()) - (f.target - p.target);
        if (p.boss && step > 0) continue;  // the breather after a boss
        // Variance of a win rate over x.games games, taken from the target because a measured 0 or
        // 1 would claim no noise at all. The clamp does the same for a target of 1. For the step
        // above, 10 games a level give a noise of 0.37 and no fault; 100 games give 0.12, and 0.35
        // exceeds 0.32.
        auto var = [](const Figures& x) {
            const double q = std::clamp(x.target, 0.05, 0.95);
            return q * (1 - q) / x.games;
        };
        const double noise = 2 * std::sqrt(var(f) + var(p));
        if (std::abs(step) > 0.20 + noise)
            v.faults.push_back(name + Fmt(": the win rate jumps from %.0f %% to %.0f %% (%+.0f points against the target curve, "
                                          "more than 20 beyond the noise of %.0f)",
                                          100 * p.winRate(), 100 * f.winRate(), 100 * step, 100 * noise));
    }
    // Drift: five neighbours together far from the curve is a tuning matter, told but not failed.
    if (rates)
        for (size_t i = 0; i + 5 <= levels.size(); i += 5) {
            // Blocks do not overlap, and a remainder under five is not looked at: of 12 levels the
            // last two are left out. Offsets keep their sign, so levels too easy and too hard
            // cancel out.
            double off = 0;
            for (size_t k = i; k < i + 5; ++k) off += levels[k].winRate() - levels[k].target;
            off /= 5;
            if (std::abs(off) > 0.15)
                v.notes.push_back(Fmt("levels %.0f-%.0f: win rate %+.0f points off the target curve", levels[i].level,
                                      levels[i + 4].level, 100 * off));
        }
    return v;
}

std::string ToCsv(const std::vector<Figures>& levels) {
    std::string out =
        "level,boss,games,wins,win_rate,target,unfinished,score_mean,score_sd,win_score_min,win_score_high,"
        "frames_mean,frames_sd,seconds_mean,shots_mean,fell_mean\n";
    char buf[400];
    for (const Figures& f : levels) {
        // The order here must match the header line above. Seconds come from frames at 60 a
        // second.
        std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%.3f,%.3f,%d,%.0f,%.0f,%d,%d,%.0f,%.0f,%.1f,%.1f,%.2f\n", f.level,
                      f.boss ? 1 : 0, f.games, f.wins, f.winRate(), f.target, f.unfinished, f.meanScore, f.sdScore,
                      f.winScoreMin, f.winScoreHigh, f.meanFrames, f.sdFrames, f.meanFrames / 60, f.meanShots, f.meanFell);
        out += buf;
    }
    return out;
}

}  // namespace LevelCheck
