#pragma once
// The level checker's figures and verdict: the auto-player's games of every level summed up per
// level, judged against the campaign's target curve, written as CSV and drawn as a chart.
#include <cstdint>
#include <string>
#include <vector>

namespace LevelCheck {

/// One auto-player game.
struct Game {
    int level = 0;
    uint64_t seed = 0;
    bool finished = false;
    bool won = false;
    int score = 0;
    long long frames = 0;
    int shots = 0;
    int fell = 0;
};

/// One level's games summed up.
struct Figures {
    int level = 0;
    bool boss = false;   // the record has a boss
    int games = 0, wins = 0, unfinished = 0;
    double meanScore = 0, sdScore = 0;
    double meanFrames = 0, sdFrames = 0;
    double meanShots = 0, meanFell = 0;
    int winScoreMin = 0;   // lowest score of a won game (0 without a win)
    int winScoreHigh = 0;  // the score four won games in five stay under
    double target = 0;     // the target curve's win rate

    double winRate() const { return games ? static_cast<double>(wins) / games : 0; }
};

Figures Summarise(int level, bool boss, const std::vector<Game>& games);

/// The win rate the campaign aims at: near 1 at level 1 falling evenly to 0.3 at level 100, a
/// dip on a boss level and a breather on the level after it.
double TargetWinRate(int level, bool boss, bool afterBoss);

/// Fills each level's `target` (levels in order).
void SetTargets(std::vector<Figures>& levels);

struct Verdict {
    std::vector<std::string> faults;  // each fails the check
    std::vector<std::string> notes;   // told, not failed
    bool ok() const { return faults.empty(); }
};

/// Win-rate checks need this many games a level: fewer cannot tell a hard level from bad luck.
constexpr int MIN_GAMES_FOR_RATES = 10;

/// Judges the figures: a level never won, a game that did not end within the frame limit, a
/// change of the win rate between neighbours that departs from the target's by more than 20
/// points beyond what the games' sampling noise explains (twice its standard error). The
/// rising step onto the level after a boss is a breather and is not judged.
Verdict Judge(const std::vector<Figures>& levels, long long frameLimit);

/// level,boss,games,wins,win_rate,target,unfinished,score_mean,score_sd,win_score_min,
/// win_score_high,frames_mean,frames_sd,seconds_mean,shots_mean,fell_mean
std::string ToCsv(const std::vector<Figures>& levels);

/// A PNG of the win rate (bars, with the target curve) and the mean length (line) per level,
/// drawn with cairo. False with `error` set when the file cannot be written.
bool WriteChart(const std::string& path, const std::vector<Figures>& levels, int seedsPerLevel, std::string* error);

}  // namespace LevelCheck
