#pragma once
// One per scene: creates dialogs from the scene's templates, decides what happens to the one on
// screen when another is shown, keeps the stack of open dialogs and tells listeners when the
// first opens and the last closes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "services/Event.h"
#include "ui/screens/DialogType.h"

class Dialog;

class DialogController : public engine::Component {
public:
    /// The controller of the scene that woke last.
    static inline engine::Ref<DialogController> instance;

    engine::Ref<Dialog> current;
    /// Templates indexed by DialogType; an empty slot makes no dialog.
    std::vector<engine::Template> baseDialogs = std::vector<engine::Template>(DIALOG_TYPE_COUNT);
    Event<> onDialogsOpened;
    Event<> onDialogsClosed;
    std::vector<engine::Ref<Dialog>> dialogs;

    void Awake() override;

    /// A new dialog of that type, not yet shown; null for an empty slot.
    Dialog* GetDialog(DialogType type);
    template <class T>
    T* GetDialog(DialogType type) {
        return dynamic_cast<T*>(GetDialog(type));
    }
    void ShowDialog(Dialog* dialog, DialogShow option);
    void ShowDialog(DialogType type, DialogShow option);
    /// For buttons wired by type number: shows unless another dialog is up.
    void ShowDialog(int type);
    void ShowYesNoDialog(const std::string& title, const std::string& content, std::function<void()> onYesListener,
                         std::function<void()> onNoListenter, DialogShow option);
    void ShowOkDialog(const std::string& title, const std::string& content, std::function<void()> onOkListener,
                      DialogShow option);
    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const;
    bool IsDialogShowing(DialogType type) const;
    void OnOneDialogOpened(Dialog* dialog);
    void OnOneDialogClosed(Dialog* dialog);

    /// Whether any scene's controller has a dialog up (false when there is no controller).
    static bool AnyDialogShowing() { return instance && instance->IsDialogShowing(); }
};
