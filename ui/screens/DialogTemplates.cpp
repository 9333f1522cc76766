#include "ui/screens/DialogTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shooter/QuillonUtils.h"
#include "ui/screens/CompleteDialog.h"
#include "ui/screens/DialogAnimation.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/LabelText.h"
#include "ui/screens/PauseDialog.h"
#include "ui/screens/ScreenButton.h"
#include "ui/screens/ShopDialog.h"
#include "ui/screens/SmallDialogs.h"
#include "ui/screens/TabBehaviour.h"
#include "ui/screens/VideoBack.h"
#include "ui/screens/Widgets.h"
#include "ui/screens/CUtilsScene.h"
#include "engine/anim/Animator.h"
#include <cmath>
#include "ui/screens/art/ScreenArt.h"
#include "services/ads/Purchaser.h"

namespace {
using namespace Widgets;
using engine::GameObject;
using engine::Scene;

constexpr float DIALOG_Z = -5;

struct Frame {
    GameObject* root;
    GameObject* panel;
};

// The shared look: a full-screen shade that takes every press, a panel and its title.
template <class D>
Frame MakeFrame(Scene& s, const std::string& name, const std::string& title, float w, float h, D*& out) {
    auto& root = Node(s, nullptr, name, 0, 0, DIALOG_Z);
    auto& shade = Picture(s, &root, ScreenArt::Shade(), 0, 0, 0.5f, 0);
    shade.size = {7.2f, 15.6f};
    shade.gameObject().AddComponent<ScreenButton>().size = {7.2f, 15.6f};
    auto& panel = Node(s, &root, "panel", 0, 0, 0);
    Picture(s, &panel, ScreenArt::Panel(w, h), 0, 0, 0, 1);
    auto& d = root.AddComponent<D>();
    auto& t = Label(s, &panel, title, 0, h / 2 - 62, 52);
    t.color = {1, 0.92f, 0.55f, 1};
    d.title = t.gameObject();
    AddDialogAnimation(root, d, panel);
    out = &d;
    return {&root, &panel};
}

engine::Template YesNo(const std::string& name, const std::string& title, const std::string& text,
                       const std::string& yes, const std::string& no, int kind) {
    return {name, [=](Scene& s) -> GameObject& {
                YesNoDialog* d = nullptr;
                Frame f;
                if (kind == 1) {
                    RateDialog* r;
                    f = MakeFrame(s, name, title, 600, 520, r);
                    d = r;
                } else if (kind == 2) {
                    QuitGameDialog* q;
                    f = MakeFrame(s, name, title, 600, 480, q);
                    d = q;
                } else if (kind == 3) {
                    PromoteQuitDialog* q;
                    f = MakeFrame(s, name, title, 600, 480, q);
                    d = q;
                } else {
                    f = MakeFrame(s, name, title, 600, 480, d);
                }
                auto& m = Label(s, f.panel, text, 0, 30, 34);
                d->message = m.gameObject();
                engine::Ref<YesNoDialog> ref(d);
                Button(s, f.panel, "yes", ScreenArt::PillButton(230, 100, 0), -130, -150, yes, [ref] {
                    if (ref) ref->OnYesClick();
                });
                Button(s, f.panel, "no", ScreenArt::PillButton(230, 100, 3), 130, -150, no, [ref] {
                    if (ref) ref->OnNoClick();
                });
                return *f.root;
            }};
}

engine::Template Ok() {
    return {"ok", [](Scene& s) -> GameObject& {
                OkDialog* d;
                Frame f = MakeFrame(s, "ok", "Notice", 600, 440, d);
                d->message = Label(s, f.panel, "", 0, 20, 34).gameObject();
                engine::Ref<OkDialog> ref(d);
                Button(s, f.panel, "ok", ScreenArt::PillButton(260, 100, 0), 0, -130, "OK", [ref] {
                    if (ref) ref->OnOkClick();
                });
                return *f.root;
            }};
}

engine::Template Pause() {
    return {"pause", [](Scene& s) -> GameObject& {
                PauseDialog* d;
                Frame f = MakeFrame(s, "pause", "Paused", 600, 720, d);
                engine::Ref<PauseDialog> ref(d);
                Button(s, f.panel, "continue", ScreenArt::PillButton(400, 110, 0), 0, 150, "Continue", [ref] {
                    if (ref) ref->OnNoClick();
                });
                Button(s, f.panel, "replay", ScreenArt::PillButton(400, 110, 1), 0, 20, "Replay", [ref] {
                    if (ref) ref->ReplayClick();
                });
                Button(s, f.panel, "menu", ScreenArt::PillButton(400, 110, 2), 0, -110, "Map", [ref] {
                    if (ref) ref->OnYesClick();
                });
                auto toggle = [&](const char* nm, const char* label, float x, bool PauseDialog::*flag) {
                    bool on = (d->*flag);
                    auto& b = Button(s, f.panel, nm, ScreenArt::RoundButton(110, on ? 2 : 4, label), x, -250, "", {});
                    engine::Ref<engine::SpriteRenderer> pic(b.gameObject().GetComponentInChildren<engine::SpriteRenderer>());
                    std::string icon = label;
                    b.onClick.Subscribe([ref, pic, flag, icon] {
                        if (!ref) return;
                        ref.get()->*flag = !(ref.get()->*flag);
                        ref->OnToggleChanged();
                        if (pic) pic->sprite = ScreenArt::RoundButton(110, ref.get()->*flag ? 2 : 4, icon);
                    });
                };
                toggle("music", "\xe2\x99\xab", -90, &PauseDialog::music);
                toggle("sound", "\xe2\x99\xaa", 90, &PauseDialog::sound);
                return *f.root;
            }};
}

engine::Template Complete() {
    return {"complete", [](Scene& s) -> GameObject& {
                CompleteDialog* d;
                Frame f = MakeFrame(s, "complete", "", 620, 760, d);
                auto& win = Node(s, f.panel, "complete", 0, 0);
                Label(s, &win, "Level Complete!", 0, 318, 50).color = {1, 0.92f, 0.55f, 1};
                auto& lose = Node(s, f.panel, "fail", 0, 0);
                Label(s, &lose, "Out of luck...", 0, 318, 50).color = {0.75f, 0.85f, 1, 1};
                Label(s, &lose, ":(", 0, 150, 110);
                d->complete = win;
                d->fail = lose;
                auto& stars = Node(s, &win, "stars", 0, 150);
                auto& sa = stars.AddComponent<engine::Animator>();
                std::vector<engine::Ref<engine::SpriteRenderer>> slots;
                for (int i = 0; i < 3; ++i)
                    slots.push_back(&Picture(s, &stars, ScreenArt::Star(i == 1 ? 150 : 120, false), (i - 1) * 160.f,
                                             i == 1 ? 20.f : 0.f, -0.01f, 3));
                auto fill = [slots](int n) {
                    for (int i = 0; i < 3; ++i)
                        if (slots[i]) slots[i]->sprite = ScreenArt::Star(i == 1 ? 150 : 120, i < n);
                };
                sa.AddState("none");
                sa.AddState("s1", 0, [fill](float) { fill(1); });
                sa.AddState("s2", 0, [fill](float) { fill(2); });
                sa.AddState("s3", 0, [fill](float) { fill(3); });
                sa.AddTransition(engine::Animator::OnTrigger("", "one", "s1"));
                sa.AddTransition(engine::Animator::OnTrigger("", "two", "s2"));
                sa.AddTransition(engine::Animator::OnTrigger("", "three", "s3"));
                d->starsAnim = &sa;
                Label(s, f.panel, "SCORE", 0, 10, 34).color = {0.9f, 0.8f, 1, 1};
                auto& score = Label(s, f.panel, "0", 0, -50, 64);
                d->scoreText = score.gameObject();
                auto& sc = score.gameObject().AddComponent<engine::Animator>();
                engine::Ref<GameObject> so(score.gameObject());
                sc.AddState("still");
                sc.AddState("pulse", 0.3f, [so](float t) {
                    if (so) so->transform().SetLocalScale(engine::Vector3{1, 1, 1} * (1 + 0.25f * std::sin(t * 3.14159f)));
                });
                sc.AddTransition(engine::Animator::OnTrigger("still", "animate", "pulse"));
                d->scoreAnim = &sc;
                Button(s, f.panel, "replay", ScreenArt::PillButton(250, 100, 1), -140, -250, "Replay", [] {
                    CUtils::ReloadScene(true);
                });
                Button(s, f.panel, "map", ScreenArt::PillButton(250, 100, 0), 140, -250, "Map", [] {
                    CUtils::LoadScene(1, true);
                });
                return *f.root;
            }};
}

engine::Template Shop() {
    return {"shop", [](Scene& s) -> GameObject& {
                ShopDialog* d;
                Frame f = MakeFrame(s, "shop", "Shop", 660, 1000, d);
                auto& tabs = f.root->AddComponent<TabBehaviour>();
                engine::Ref<ShopDialog> ref(d);
                engine::Ref<TabBehaviour> tref(&tabs);
                const char* names[] = {"Boosters", "Rubies"};
                for (int t = 0; t < 2; ++t) {
                    auto& content = Node(s, f.panel, names[t], 0, 0);
                    content.SetActive(t == 0);
                    tabs.tabContents.push_back(content);
                    auto& marker = Picture(s, f.panel, ScreenArt::PillButton(250, 80, 1), -135 + 270.f * t, 360, -0.01f, 2);
                    marker.gameObject().SetActive(t == 0);
                    tabs.selectedTabs.push_back(marker.gameObject());
                    tabs.tabName.push_back(names[t]);
                    auto& b = Button(s, f.panel, names[t], ScreenArt::PillButton(250, 80, 4), -135 + 270.f * t, 360,
                                     names[t], [tref, t] {
                                         if (tref) tref->TabChanged(t);
                                     }, 34);
                    b.transform().SetLocalPosition({(-135 + 270.f * t) / 100, 3.6f, -0.005f});
                    tabs.tabButtons.push_back(b.gameObject());
                }
                const char* boosters[] = {"Rain of bombs", "Bomb ball", "Rainbow balls", "Colour ball", "Backward"};
                for (int i = 0; i < 5; ++i) {
                    float y = 230 - i * 120.f;
                    auto* c = tabs.tabContents[0].get();
                    Picture(s, c, ScreenArt::Badge(580, 104), 0, y, -0.005f, 2);
                    Label(s, c, std::string(boosters[i]) + "  x" + std::to_string(ShopDialog::BOOSTER_NUMBERS[i]), -90, y, 30);
                    Button(s, c, "buy", ScreenArt::PillButton(170, 84, 0), 190, y, "10", [ref, i] {
                        if (ref) ref->OnBuyBoosterClick(i);
                    }, 34);
                    Picture(s, c, ScreenArt::Ruby(40), 240, y + 2, -0.05f, 7);
                }
                for (int i = 0; i < 5; ++i) {
                    float y = 230 - i * 120.f;
                    auto* c = tabs.tabContents[1].get();
                    Picture(s, c, ScreenArt::Badge(580, 104), 0, y, -0.005f, 2);
                    Picture(s, c, ScreenArt::Ruby(64), -230, y, -0.01f, 3);
                    Label(s, c, std::to_string(Purchaser::DefaultItems()[size_t(i)].value) + " rubies", -60, y, 32);
                    Button(s, c, "buy", ScreenArt::PillButton(170, 84, 2), 190, y, "Buy", [ref, i] {
                        if (ref) ref->BuyProduct(i);
                    }, 34);
                }
                Button(s, f.panel, "close", ScreenArt::RoundButton(96, 3, "x"), 290, 470, "", [ref] {
                    if (!ref) return;
                    ref->CloseDialog();
                    ref->Close();
                });
                d->tabs = &tabs;
                return *f.root;
            }};
}

engine::Template Continue() {
    return {"continue", [](Scene& s) -> GameObject& {
                VideoBack* d;
                Frame f = MakeFrame(s, "continue", "Almost there!", 620, 760, d);
                engine::Ref<VideoBack> ref(d);
                d->message = Label(s, f.panel, "The balls reached the hole.", 0, 200, 32).gameObject();
                Label(s, f.panel, "Push them back and keep going?", 0, 150, 30);
                Button(s, f.panel, "rubies", ScreenArt::PillButton(420, 110, 0), 0, 30, "Continue  6", [ref] {
                    if (ref) ref->RubiesClick();
                });
                Picture(s, f.panel, ScreenArt::Ruby(46), 165, 34, -0.05f, 7);
                Button(s, f.panel, "video", ScreenArt::PillButton(420, 110, 2), 0, -100, "Watch a video", [ref] {
                    if (ref) ref->WatchVideo();
                });
                Button(s, f.panel, "giveup", ScreenArt::PillButton(200, 96, 3), -110, -240, "Give up", [ref] {
                    if (ref) ref->DongOver();
                }, 32);
                Button(s, f.panel, "replay", ScreenArt::PillButton(200, 96, 1), 110, -240, "Replay", [ref] {
                    if (ref) ref->ReplayClick();
                }, 32);
                return *f.root;
            }};
}

}  // namespace

void AddDialogTemplates(DialogController& c, bool playScene) {
    auto& b = c.baseDialogs;
    b[int(DialogType::QuitGame)] = YesNo("quit", "Quit", "Leave Glimmerpop now?", "Quit", "Stay", 2);
    b[int(DialogType::Pause)] = Pause();
    b[int(DialogType::YesNo)] = YesNo("yesno", "", "", "Yes", "No", 0);
    b[int(DialogType::Ok)] = Ok();
    b[int(DialogType::Shop)] = Shop();
    b[int(DialogType::PromoteQuit)] =
        playScene ? Continue() : YesNo("promote", "Quit", "Try our other games!", "Quit", "Stay", 3);
    b[int(DialogType::Complete)] = Complete();
    b[int(DialogType::Rate)] = YesNo("rate", "Enjoying it?", "Rate Glimmerpop in the store!", "Rate", "Later", 1);
}
