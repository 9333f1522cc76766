/*
 * Each click runs the base button's handling first, then rates the game or opens the configured
 * link.
 */
#include "ui/screens/LinkButtons.h"

#include "services/CUtils.h"

void ButtonRate::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::RateGame();
}

void ButtonMoreGames::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::OpenLink(CUtils::LinkSetting(linkKey));
}
