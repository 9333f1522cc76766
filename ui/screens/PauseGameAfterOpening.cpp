/*
 * Schedules a single check that looks at the dialog again when the timer fires, because it may be
 * gone by then.
 */
#include "ui/screens/PauseGameAfterOpening.h"

#include "game/level/GameState.h"
#include "services/Timer.h"
#include "ui/screens/Dialog.h"

void PauseGameAfterOpening(Dialog& dialog) {
    engine::Ref<Dialog> d(dialog);
    Timer::Schedule(dialog, DIALOG_PAUSE_DELAY, [d] {
        if (d && d->IsShowing()) GameState::pauseGame = true;
    });
}
