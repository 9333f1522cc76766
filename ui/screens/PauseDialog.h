#pragma once
// The play screen's pause: yes goes to the map, no continues; music and sound switches.
#include "ui/screens/YesNoDialog.h"

namespace engine {
class Toggle;
}

class PauseDialog : public YesNoDialog {
public:
    engine::Ref<engine::Toggle> music;
    engine::Ref<engine::Toggle> sound;
    /// Openings in this run; every fourth one shows an interstitial.
    static inline int adscount = 0;

    void Start() override;
    /// As the continue button.
    void OnBackKey() override { OnNoClick(); }

    void MenuClick();
    void GotoMenu() { MenuClick(); }
    void ContinueClick();
    void ReplayClick();
    void SaveSetting();
    void CloseDialog();
    void OnToggleChanged();
};
