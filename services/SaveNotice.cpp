/*
 * Polls each frame for a refused write; told is set only once a toast exists, so an early refusal
 * waits for one.
 */
#include "services/SaveNotice.h"

#include "engine/storage/GuardedStore.h"
#include "services/Toast.h"

void SaveNotice::Update() {
    if (told || !engine::WritesRefused() || !Toast::instance) return;
    told = true;
    Toast::instance->ShowMessage(MESSAGE, SHOW_TIME);
}
