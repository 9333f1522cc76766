#pragma once
// The dialogs a scene's DialogController can create; the value is the template slot.
enum class DialogType : int {
    QuitGame = 0,
    Pause = 1,
    Settings = 2,
    YesNo = 3,
    Ok = 4,
    Shop = 5,
    InviteFriends = 6,
    /// Home screen: the quit confirmation with a promotion. Play scene: the continue offer.
    PromoteQuit = 7,
    Complete = 8,
    Rate = 9,
};

/// What happens to the dialog on screen when another one is shown.
enum class DialogShow : int {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,
    REPLACE_CURRENT = 1,
    STACK = 2,
    /// Internal: brings back the dialog below after the top one closed.
    SHOW_PREVIOUS = 3,
    OVER_CURRENT = 4,
};

inline constexpr int DIALOG_TYPE_COUNT = 10;
