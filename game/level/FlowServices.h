#pragma once
// What the level flow asks of the screens around it (dialogs, messages, scene loads, music) and
// of the screen-fitting camera, behind one-line functions. Dialogs are recorded here until the
// dialog framework takes them over; tests and the auto-player answer them through this header.
#include <string>
#include <vector>

enum class FlowDialog { Pause, PromoteQuit, Complete };

/// What the level-complete dialog is given when it opens.
struct CompleteDialogData {
    int numStars = 0;
    int score = 0;
    bool isWin = false;
};

/// Opens a dialog replacing the current one. Pause and the continue offer pause play.
void ShowFlowDialog(FlowDialog dialog, const CompleteDialogData& data = {});
/// Closes the showing dialog; play resumes.
void CloseFlowDialog();
/// A new level's screens: no dialog showing.
void ResetFlowDialogs();
bool IsDialogShowing();
/// The dialog showing, meaningful while IsDialogShowing().
FlowDialog ShowingDialog();
/// The data the last level-complete dialog was opened with.
const CompleteDialogData& LastCompleteDialog();
/// Names of the dialogs opened since the last call ("Pause", "PromoteQuit", "Complete").
std::vector<std::string> TakeOpenedDialogs();

/// The continue offer's two answers: taking it pulls the chains back, declining ends the level.
void TakeContinueOffer();
void DeclineContinueOffer();

/// A short message over the screen (a failed level load, for one).
void ShowLevelMessage(const std::string& text);
std::vector<std::string> TakeLevelMessages();
/// Asks for scene `index` (0 home, 1 map, 2 play) to be loaded; the last request is kept.
void RequestScene(int index);
/// The scene last asked for, or -1; reading clears it.
int TakeRequestedScene();

/// Starts a music track by name unless that very track is playing.
void PlayMusicTrack(const std::string& name);
std::string CurrentMusicTrack();

/// Keeps the display awake while a level runs.
void KeepScreenOn(bool on);

/// Half the width and height, in world units, of the area the camera keeps in view.
float VisibleHalfWidth();
float VisibleHalfHeight();
