#pragma once
// The end-of-level dialog: the level's number, stars and a counting score on a win with a "Next"
// button to the following level, the sad face on a loss. The level flow fills level, numStars,
// score and isWin before its first frame. The back key leaves it.
#include "ui/screens/Dialog.h"

class CompleteDialog : public Dialog {
public:
    engine::Ref<engine::Animator> starsAnim;
    engine::Ref<engine::Animator> scoreAnim;
    engine::Ref<engine::GameObject> scoreText;
    engine::Ref<engine::GameObject> complete;
    engine::Ref<engine::GameObject> fail;
    engine::Ref<engine::GameObject> levelText, next, replay, map;
    /// The level played; the flow fills it with the rest.
    int level = 0;
    int numStars = 0;
    int score = 0;
    bool isWin = false;
    /// Openings in this run; every second one shows an interstitial.
    static inline int adscount = 0;

    void Start() override;
    /// Starts the level after this one (the win's "Next").
    void NextLevel();
};
