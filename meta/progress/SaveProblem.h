#pragma once
// What the player is told when their saved progress cannot be opened, and what they can do.
#include <string>

#include "engine/storage/KeyValueStore.h"

/// The text for the player: what happened to their progress and what to do next. Only a save
/// that cannot be read is ever said to be discarded.
std::string SaveProblemAdvice(const engine::StoreError& e);

/// Writes the advice to stderr and, when a window is wanted, shows it in a message box too
/// (a game started from a desktop icon has no terminal to read).
void ReportSaveProblem(const engine::StoreError& e, bool window);
