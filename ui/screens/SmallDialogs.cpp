/*
 * Adds one action to each yes/no dialog: the rate handlers act after the base has called Close(),
 * and the quit dialogs set onYesClick in Start.
 */
#include "ui/screens/SmallDialogs.h"

#include "game/shooter/QuillonUtils.h"
#include "services/CUtils.h"
#include "ui/screens/AppQuit.h"

void RateDialog::OnYesClick() {
    YesNoDialog::OnYesClick();
    CUtils::RateGame();
}

void RateDialog::OnNoClick() {
    YesNoDialog::OnNoClick();
    Quillon::Utils::SetAskRateTime();
}

void QuitGameDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [] { QuitApplication(); };
}

void PromoteQuitDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [] { QuitApplication(); };
}
