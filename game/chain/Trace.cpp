/*
 * Makes each frame update of a Trace run MyUpdate and nothing more.
 */
#include "game/chain/Trace.h"

void Trace::Update() { MyUpdate(); }
