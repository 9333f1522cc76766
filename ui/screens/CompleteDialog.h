#pragma once
// The end-of-level dialog: stars and a counting score on a win, the sad face on a loss. The
// level flow fills numStars, score and isWin before its first frame. The back key leaves it.
#include "ui/screens/Dialog.h"

class CompleteDialog : public Dialog {
public:
    engine::Ref<engine::Animator> starsAnim;
    engine::Ref<engine::Animator> scoreAnim;
    engine::Ref<engine::GameObject> scoreText;
    engine::Ref<engine::GameObject> complete;
    engine::Ref<engine::GameObject> fail;
    int numStars = 0;
    int score = 0;
    bool isWin = false;
    /// Openings in this run; every second one shows an interstitial.
    static inline int adscount = 0;

    void Start() override;
};
