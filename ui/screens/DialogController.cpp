/*
 * Creates dialogs from templates and keeps the open ones on a stack, with the one in charge in
 * `current`. A request goes through GetDialog, which builds the object, then ShowDialog, which
 * deals with the dialog already up, subscribes to the new one and shows it. When that dialog
 * reports that it has closed, OnOneDialogClosed pops the stack and either brings back the one
 * below or raises onDialogsClosed.
 */
#include "ui/screens/DialogController.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "ui/screens/Dialog.h"
#include "services/CExtension.h"
#include "ui/screens/DialogTemplates.h"
#include "ui/screens/YesNoDialog.h"

void DialogController::Awake() { instance = this; }

// Builds a fresh object on each successful call, so the caller must show or destroy it. A type
// past the slots throws, for example 10 with ten slots, while an empty slot gives null. The stored
// type is what CloseDialog and IsDialogShowing compare later.
Dialog* DialogController::GetDialog(DialogType type) {
    int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(baseDialogs.size()))
        throw std::out_of_range("DialogController::GetDialog: no template slot " + std::to_string(index) +
                                "; use a DialogType value below " + std::to_string(baseDialogs.size()));
    const engine::Template& t = baseDialogs[static_cast<size_t>(index)];
    if (!t) return nullptr;
    // Dialogs live under the controller, which is the dialogs' canvas in the game's scenes.
    engine::GameObject& obj = scene().Instantiate(t, &transform());
    auto* dialog = obj.GetComponent<Dialog>();
    if (!dialog)
        throw std::logic_error("dialog template '" + t.name + "' built an object without a Dialog component");
    dialog->dialogType = type;
    return dialog;
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!dialog) return;
    if (Dialog* on = current.get()) {
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                // The new dialog has already been built, so it is destroyed here; callers must not
                // use it after this call.
                engine::Destroy(dialog->gameObject());
                return;
            case DialogShow::REPLACE_CURRENT: on->Close(); break;
            case DialogShow::STACK: on->Hide(); break;
            case DialogShow::SHOW_PREVIOUS:
            case DialogShow::OVER_CURRENT: break;
        }
    }
    current = dialog;
    // A returning dialog already has its subscriptions and its stack entry; adding them again
    // would run the close handler twice.
    if (option != DialogShow::SHOW_PREVIOUS) {
        engine::Ref<DialogController> self(this);
        dialog->onDialogOpened.Subscribe([self](Dialog* d) {
            if (self) self->OnOneDialogOpened(d);
        });
        dialog->onDialogClosed.Subscribe([self](Dialog* d) {
            if (self) self->OnOneDialogClosed(d);
        });
        dialogs.push_back(dialog);
    }
    dialog->Show();
    // Raised on every show, returning dialogs included, so listeners must cope with repeats.
    onDialogsOpened.Raise();
}

void DialogController::ShowDialog(DialogType type, DialogShow option) { ShowDialog(GetDialog(type), option); }

void DialogController::ShowDialog(int type) {
    ShowDialog(static_cast<DialogType>(type), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYesListener, std::function<void()> onNoListenter,
                                       DialogShow option) {
    auto* d = GetDialog<YesNoDialog>(DialogType::YesNo);
    if (!d) return;
    if (d->title) CExtension::SetText(*d->title, title);
    if (d->message) CExtension::SetText(*d->message, content);
    // Judges by the label's text, so it must come after the title is set.
    DropEmptyTitleBand(*d);
    d->onYesClick = std::move(onYesListener);
    d->onNoClick = std::move(onNoListenter);
    ShowDialog(d, option);
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& content,
                                    std::function<void()> onOkListener, DialogShow option) {
    auto* d = GetDialog<OkDialog>(DialogType::Ok);
    if (!d) return;
    if (d->title) CExtension::SetText(*d->title, title);
    if (d->message) CExtension::SetText(*d->message, content);
    DropEmptyTitleBand(*d);
    d->onOkClick = std::move(onOkListener);
    ShowDialog(d, option);
}

void DialogController::CloseCurrentDialog() {
    if (current) current->Close();
}

// Only the current dialog is tested; one of this type lower on the stack stays.
void DialogController::CloseDialog(DialogType type) {
    if (current && current->dialogType == type) current->Close();
}

bool DialogController::IsDialogShowing() const { return static_cast<bool>(current); }

bool DialogController::IsDialogShowing(DialogType type) const { return current && current->dialogType == type; }

void DialogController::OnOneDialogOpened(Dialog* /*dialog*/) {}

void DialogController::OnOneDialogClosed(Dialog* dialog) {
    // A replaced dialog may report its closing late, when its successor is already current; that
    // report must not pop the successor.
    if (current.get() != dialog) return;
    // Cleared first, so that ShowDialog below finds no dialog on screen to hide or close.
    current = nullptr;
    if (!dialogs.empty()) dialogs.pop_back();
    // A dialog replaced while its hide animation ran is still on the stack; it must not come
    // back, so stale entries below are dropped instead of shown.
    while (!dialogs.empty() && (!dialogs.back() || dialogs.back()->IsClosing())) dialogs.pop_back();
    if (dialogs.empty()) {
        onDialogsClosed.Raise();
    } else {
        ShowDialog(dialogs.back().get(), DialogShow::SHOW_PREVIOUS);
    }
}
