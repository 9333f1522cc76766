/*
 * Tracks overlapping chain activities in a list that may hold a state several times, so each End
 * cancels one Begin and a state lasts until its last entry is gone.
 */
#include "game/level/GameState.h"

#include <algorithm>

std::vector<GameState::State> GameState::states{GameState::State::Normal};
bool GameState::pauseGame = false;

void GameState::Init() { states = {State::Normal}; }

// Normal stays in the list beneath other states, so the size check matters too.
bool GameState::IsNormal() { return states.size() == 1 && states[0] == State::Normal; }

int GameState::Count(State s) { return static_cast<int>(std::count(states.begin(), states.end(), s)); }

void GameState::Begin(State s) { states.push_back(s); }

void GameState::End(State s) {
    auto it = std::find(states.begin(), states.end(), s);
    if (it != states.end()) states.erase(it);
}

bool GameState::Has(State s) { return std::find(states.begin(), states.end(), s) != states.end(); }
