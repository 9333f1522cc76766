#include "game/shooter/ScoreNumber.h"

ScoreNumber* ScoreNumber::instance = nullptr;
