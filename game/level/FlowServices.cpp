/*
 * Records what the level flow asks of its surroundings in one function-local static, which the
 * show and request functions write and the getters and Take functions read. Opening a dialog other
 * than Complete sets the global pause flag, and closing it clears the flag. Take functions hand
 * over the stored value and reset it, so each request is delivered once. The camera helpers keep
 * no state.
 */
#include "game/level/FlowServices.h"

#include <cstdio>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"

namespace {

struct DialogState {
    bool showing = false;
    FlowDialog dialog = FlowDialog::Pause;
    CompleteDialogData complete;
    std::vector<std::string> opened;
    std::vector<std::string> messages;
    int scene = -1;
    std::string music;
};

DialogState& St() {
    static DialogState s;
    return s;
}

const char* NameOf(FlowDialog d) {
    switch (d) {
        case FlowDialog::Pause: return "Pause";
        case FlowDialog::PromoteQuit: return "PromoteQuit";
        case FlowDialog::Complete: return "Complete";
    }
    return "?";
}

}  // namespace

void ShowFlowDialog(FlowDialog dialog, const CompleteDialogData& data) {
    auto& s = St();
    s.showing = true;
    s.dialog = dialog;
    if (dialog == FlowDialog::Complete) s.complete = data;
    if (dialog != FlowDialog::Complete) GameState::pauseGame = true;
    // Names beyond 64 are dropped, which bounds the list when nothing takes them.
    if (s.opened.size() < 64) s.opened.push_back(NameOf(dialog));
}

void CloseFlowDialog() {
    auto& s = St();
    // With no dialog showing, the pause flag is left alone, so a stray call does not resume play.
    if (s.showing && s.dialog != FlowDialog::Complete) GameState::pauseGame = false;
    s.showing = false;
}

// Leaves pauseGame as it is, unlike CloseFlowDialog.
void ResetFlowDialogs() { St().showing = false; }

bool IsDialogShowing() { return St().showing; }
FlowDialog ShowingDialog() { return St().dialog; }
const CompleteDialogData& LastCompleteDialog() { return St().complete; }
std::vector<std::string> TakeOpenedDialogs() { return std::exchange(St().opened, {}); }

void TakeContinueOffer() {
    // Closing comes first so that the pause set by the offer is lifted before the chains are told
    // to go back.
    CloseFlowDialog();
    SphereController::BackwardAds();
}

void DeclineContinueOffer() {
    CloseFlowDialog();
    if (MainController::instance) MainController::instance->OnComplete();
}

void ShowLevelMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    if (St().messages.size() < 64) St().messages.push_back(text);
}
std::vector<std::string> TakeLevelMessages() { return std::exchange(St().messages, {}); }

void RequestScene(int index) { St().scene = index; }
int TakeRequestedScene() { return std::exchange(St().scene, -1); }

void PlayMusicTrack(const std::string& name) { St().music = name; }
std::string CurrentMusicTrack() { return St().music; }

void KeepScreenOn(bool) {}

float VisibleHalfWidth() {
    engine::Camera* c = engine::Camera::main();
    // The orthographic size is half the view's height, so multiplying by the aspect ratio gives
    // half its width. Without a camera the fallback is half of 7.2.
    return c ? c->orthographicSize * c->aspect() : 3.6f;
}

float VisibleHalfHeight() {
    engine::Camera* c = engine::Camera::main();
    return c ? c->orthographicSize : 6.4f;
}
