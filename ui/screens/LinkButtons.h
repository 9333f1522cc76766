#pragma once
// Buttons that open a store page.
#include <string>

#include "ui/screens/MyButton.h"

/// Rates the game: store-link notification, the store page, "rate_game" set.
class ButtonRate : public MyButton {
public:
    void OnButtonClick() override;
};

/// Opens the page of another game, the link setting `linkKey` of data/services.json.
class ButtonMoreGames : public MyButton {
public:
    std::string linkKey = "moreGamesUrl";
    void OnButtonClick() override;
};

class ButtonMoreGames1 : public ButtonMoreGames {
public:
    ButtonMoreGames1() { linkKey = "moreGamesUrl1"; }
};
