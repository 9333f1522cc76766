/*
 * Builds the dialogs in code and files them as templates in the controller's slots.
 * AddDialogTemplates only stores functions; a dialog's objects are made when the controller
 * instantiates its slot, so products and prices are read at that moment. A builder starts with
 * MakeFrame for the root, panel and title, adds labels and buttons to the panel, ties them to the
 * dialog component and returns the root. Positions are offsets from the parent's centre with y
 * upwards, so a panel of height h spans -h/2 to h/2. DropEmptyTitleBand reshapes a finished dialog
 * before it is shown.
 */
#include "ui/screens/DialogTemplates.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "meta/progress/LevelController.h"
#include "services/ads/Purchaser.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/CompleteDialog.h"
#include "ui/screens/DialogAnimation.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/PauseDialog.h"
#include "ui/screens/SceneButtons.h"
#include "ui/screens/ShopDialog.h"
#include "ui/screens/SmallDialogs.h"
#include "ui/screens/TabBehaviour.h"
#include "ui/screens/VideoBack.h"
#include "ui/screens/Widgets.h"
#include "ui/screens/art/ScreenArt.h"

namespace {
using namespace Widgets;
using engine::GameObject;
using engine::Scene;

const engine::Color TITLE_GOLD{1, 0.92f, 0.55f, 1};

// The root is what a builder returns to the template; the panel is the parent for the content that
// belongs on its face.
struct Frame {
    GameObject* root;
    GameObject* panel;
};

// The shared look: a rounded panel that pops in and out, and its title. The darkening behind
// it and the blocking of presses below belong to the scene's DialogOverlay.
template <class D>
Frame MakeFrame(Scene& s, const std::string& name, const std::string& title, float w, float h, D*& out) {
    // The type of `out` picks the component to add, so a caller passes a pointer of the dialog
    // class it wants. The pointer is assigned before the return, whatever it held.
    auto& root = s.CreateObject(name);
    engine::RectTransform::Of(root).SetSize(720, 1280);
    auto& panelImg = Picture(root, ScreenArt::Panel(w, h), 0, 0);
    panelImg.raycastTarget = true;  // presses on the panel's face go nowhere
    auto& panel = panelImg.gameObject();
    panel.SetName("panel");
    auto& d = root.AddComponent<D>();
    // The title sits 62 below the top edge, at y 188 for a height of 500, with 70 kept free on
    // each side.
    auto& t = Label(panel, title, 0, h / 2 - 62, 52, w - 140);
    t.color = TITLE_GOLD;
    t.outline = true;
    t.outlineColor = {0.3f, 0.08f, 0.35f, 0.9f};
    t.outlineWidth = 3;
    // DropEmptyTitleBand takes the parent of this object for the panel, so the label must stay a
    // direct child of the panel.
    d.title = t.gameObject();
    AddDialogAnimation(root, d, panel);
    out = &d;
    return {&root, &panel};
}

constexpr float TITLE_BAND = 80;  // the panel's title band above its inner box

engine::Text& Message(GameObject& panel, const std::string& text, float y, float w) {
    auto& m = Label(panel, text, 0, y, 34, w);
    // Wrapped text needs height as well as width, so the box is set to 150, enough for several
    // lines of size 34.
    engine::RectTransform::Of(m.gameObject()).SetSize(w, 150);
    m.wrap = true;
    return m;
}

template <class D>
engine::Template YesNo(const std::string& name, const std::string& title, const std::string& text,
                       const std::string& yes, const std::string& no, int yesHue = 0, int noHue = 3) {
    // Captured by value, because the parameters are references to strings that are temporaries in
    // AddDialogTemplates, while this function runs long after that call has returned.
    return {name, [=](Scene& s) -> GameObject& {
                D* d = nullptr;
                Frame f = MakeFrame(s, name, title, 600, 500, d);
                d->message = Message(*f.panel, text, 40, 500).gameObject();
                // The handlers hold a Ref and test it before use, so a press that arrives once the
                // dialog is gone does nothing.
                engine::Ref<D> ref(d);
                // The dialog's own handlers play the click, so these buttons have no action of theirs.
                auto& y = Button(*f.panel, "yes", ScreenArt::PillButton(230, 100, yesHue), -130, -125, yes, {});
                y.onClick.Subscribe([ref] {
                    if (ref) ref->OnYesClick();
                });
                // Buttons 230 wide at -130 and 130 leave 30 between them and 55 to each edge of
                // the 600 wide panel; longer captions have to fit within that.
                auto& n = Button(*f.panel, "no", ScreenArt::PillButton(230, 100, noHue), 130, -125, no, {});
                n.onClick.Subscribe([ref] {
                    if (ref) ref->OnNoClick();
                });
                return *f.root;
            }};
}

engine::Template Ok() {
    return {"ok", [](Scene& s) -> GameObject& {
                OkDialog* d;
                Frame f = MakeFrame(s, "ok", "Notice", 600, 460, d);
                // ShowOkDialog writes the title and this message before showing. A dialog opened
                // through ShowDialog by type alone would keep "Notice" and an empty message.
                d->message = Message(*f.panel, "", 30, 500).gameObject();
                engine::Ref<OkDialog> ref(d);
                auto& ok = Button(*f.panel, "ok", ScreenArt::PillButton(260, 100, 0), 0, -110, "OK", {});
                ok.onClick.Subscribe([ref] {
                    if (ref) ref->OnOkClick();
                });
                return *f.root;
            }};
}

// Two pictures make the switch: the off look takes the presses, and the on look is its child and
// the toggle's graphic, which covers it while the toggle is on. Both are 110 wide, so the upper
// one hides the lower.
engine::Toggle& AudioSwitch(GameObject& panel, const std::string& name, const std::string& icon, float x, float y) {
    auto& img = Picture(panel, ScreenArt::RoundButton(110, 4, icon + ":off"), x, y);
    img.raycastTarget = true;
    img.gameObject().SetName(name);
    auto& t = img.gameObject().AddComponent<engine::Toggle>();
    t.graphic = Picture(img.gameObject(), ScreenArt::RoundButton(110, 2, icon), 0, 0);
    return t;
}

engine::Template Pause() {
    return {"pause", [](Scene& s) -> GameObject& {
                PauseDialog* d;
                Frame f = MakeFrame(s, "pause", "Paused", 600, 760, d);
                engine::Ref<PauseDialog> ref(d);
                auto& cont = Button(*f.panel, "continue", ScreenArt::PillButton(400, 110, 0), 0, 150, "Continue", {});
                // The pause menu answers the question of leaving: Continue is the "no" and Map,
                // below, is the "yes". Swapping the two handlers would swap staying and leaving.
                cont.onClick.Subscribe([ref] {
                    if (ref) ref->OnNoClick();
                });
                auto& replay = Button(*f.panel, "replay", ScreenArt::PillButton(400, 110, 1), 0, 20, "Replay", {});
                replay.onClick.Subscribe([ref] {
                    if (ref) ref->ReplayClick();
                });
                auto& menu = Button(*f.panel, "menu", ScreenArt::PillButton(400, 110, 2), 0, -110, "Map", {});
                menu.onClick.Subscribe([ref] {
                    if (ref) ref->OnYesClick();
                });
                d->music = AudioSwitch(*f.panel, "music", "music", -80, -250);
                d->sound = AudioSwitch(*f.panel, "sound", "sound", 80, -250);
                // Both switches must be assigned before this loop takes their pointers. The
                // handler drops the new value and does not say which switch changed, so
                // OnToggleChanged has to look at the toggles itself.
                for (auto* t : {d->music.get(), d->sound.get()})
                    t->onValueChanged.Subscribe([ref](bool) {
                        if (ref) ref->OnToggleChanged();
                    });
                return *f.root;
            }};
}

engine::Template Complete() {
    return {"complete", [](Scene& s) -> GameObject& {
                CompleteDialog* d;
                // The frame's title stays empty because the win and lose halves bring their own
                // headings, at y 318. That is 760 / 2 - 62, the place MakeFrame gives a title of
                // this panel.
                Frame f = MakeFrame(s, "complete", "", 620, 760, d);
                auto& win = Node(*f.panel, "complete", 0, 0, 620, 760);
                auto& wt = Label(win, "Level Complete!", 0, 318, 50, 520);
                wt.color = TITLE_GOLD;
                wt.outline = true;
                wt.outlineColor = {0.3f, 0.08f, 0.35f, 0.9f};
                auto& lose = Node(*f.panel, "fail", 0, 0, 620, 760);
                auto& lt = Label(lose, "Out of luck...", 0, 318, 50, 520);
                lt.color = {0.75f, 0.85f, 1, 1};
                Picture(lose, ScreenArt::Face(170, false), 0, 150);
                // The halves lie on top of each other, so having both active would mix the two
                // headings; the dialog gets a reference to each.
                d->complete = win;
                d->fail = lose;
                auto& stars = Node(win, "stars", 0, 150, 500, 200);
                auto& sa = stars.AddComponent<engine::Animator>();
                // The slots run from left to right at x -160, 0 and 160, the middle star larger
                // and 20 higher. `fill` swaps their sprites by count: for n = 2, slots 0 and 1 are
                // lit and slot 2 stays dark. It repeats the sizes 150 and 120, so a change of size
                // must be made in both places.
                std::vector<engine::Ref<engine::Image>> slots;
                for (int i = 0; i < 3; ++i)
                    slots.push_back(Picture(stars, ScreenArt::Star(i == 1 ? 150 : 120, false), (i - 1) * 160.f,
                                            i == 1 ? 20.f : 0.f));
                auto fill = [slots](int n) {
                    for (int i = 0; i < 3; ++i)
                        if (slots[i]) slots[i]->sprite = ScreenArt::Star(i == 1 ? 150 : 120, i < n);
                };
                // This state has no action, so the stars keep their unlit sprites until one of the
                // triggers "one", "two" or "three" is set through starsAnim.
                sa.AddState("none");
                sa.AddState("s1", 0, [fill](float) { fill(1); });
                sa.AddState("s2", 0, [fill](float) { fill(2); });
                sa.AddState("s3", 0, [fill](float) { fill(3); });
                sa.AddTransition(engine::Animator::OnTrigger("", "one", "s1"));
                sa.AddTransition(engine::Animator::OnTrigger("", "two", "s2"));
                sa.AddTransition(engine::Animator::OnTrigger("", "three", "s3"));
                d->starsAnim = sa;
                Label(*f.panel, "SCORE", 0, 10, 34, 300).color = {0.9f, 0.8f, 1, 1};
                auto& score = Label(*f.panel, "0", 0, -55, 64, 400);
                score.outline = true;
                score.outlineColor = {0.3f, 0.08f, 0.35f, 0.9f};
                d->scoreText = score.gameObject();
                auto& sc = score.gameObject().AddComponent<engine::Animator>();
                engine::Ref<GameObject> so(score.gameObject());
                sc.AddState("still");
                // The scale follows half a sine wave: 1 at t = 0, 1.25 at t = 0.5 and about 1
                // again at t = 1, so the number ends at its own size.
                sc.AddState("pulse", 0.3f, [so](float t) {
                    if (so) so->transform().SetLocalScale(engine::Vector3{1, 1, 1} * (1 + 0.25f * std::sin(t * 3.14159f)));
                });
                sc.AddTransition(engine::Animator::OnTrigger("still", "animate", "pulse"));
                d->scoreAnim = sc;
                auto& replay = Button(*f.panel, "replay", ScreenArt::PillButton(250, 100, 1), -140, -250, "Replay", {});
                // The press is handled by the component added here, so the button itself is made
                // with an empty action; the map button below works the same way.
                replay.gameObject().AddComponent<ButtonReplay>();
                // Next is the one green, inviting button; the map is blue beside the replay.
                auto& map = Button(*f.panel, "map", ScreenArt::PillButton(250, 100, 2), 140, -250, "Map", {});
                map.gameObject().AddComponent<ButtonPlay>();
                engine::Ref<CompleteDialog> ref(d);
                auto& next = Button(*f.panel, "next", ScreenArt::PillButton(320, 104, 0), 0, -200, "Next", [ref] {
                    if (ref) ref->NextLevel();
                }, 46);
                // Next starts hidden. Its box spans y -252 to -148 and would cut into replay and
                // map, whose tops are at -200, so showing it calls for moving or hiding those two.
                // The dialog gets references to all three.
                next.gameObject().SetActive(false);
                d->next = next.gameObject();
                d->replay = replay.gameObject();
                d->map = map.gameObject();
                // The level's number on a ribbon over the panel's top edge.
                auto& ribbon = Node(*f.root, "levelRibbon", 0, 380, 260, 70);
                // The ribbon hangs on the root at y 380, half the panel's height of 760, so its
                // middle lies on the panel's top edge. A new panel height needs a new y here.
                Picture(ribbon, ScreenArt::PillButton(260, 70, 1), 0, 0);
                auto& number = Label(ribbon, "", 0, 2, 36, 240);
                number.outline = true;
                number.outlineColor = {0.4f, 0.15f, 0.02f, 0.9f};
                d->levelText = number.gameObject();
                return *f.root;
            }};
}

engine::Template Shop() {
    return {"shop", [](Scene& s) -> GameObject& {
                ShopDialog* d;
                // Tall enough for the tab strip and five rows, with the panel's margin below them.
                constexpr float H = 860, TABS_Y = H / 2 - 140, ROW0_Y = TABS_Y - 120, ROW_STEP = 116;
                // The constants work out to TABS_Y = 430 - 140 = 290 and ROW0_Y = 170. Rows 104
                // high, one every 116, leave gaps of 12. The fifth is centred at 170 - 4 * 116 =
                // -294 and ends at -346, above the panel's edge at -430.
                Frame f = MakeFrame(s, "shop", "Shop", 660, H, d);
                auto& tabs = f.root->AddComponent<TabBehaviour>();
                engine::Ref<ShopDialog> ref(d);
                engine::Ref<TabBehaviour> tref(tabs);
                const char* names[] = {"Boosters", "Rubies"};
                // The lists of TabBehaviour run in parallel: index t must mean the same tab in
                // each of them, and it is also what TabChanged receives. Tab 0 starts with both
                // its marker and its content active, so the two agree before the first press.
                for (int t = 0; t < 2; ++t) {
                    const float x = -135 + 270.f * t;
                    // TabChanged plays the click itself.
                    auto& b = Button(*f.panel, names[t], ScreenArt::PillButton(250, 80, 4), x, TABS_Y, "", {});
                    b.onClick.Subscribe([tref, t] {
                        if (tref) tref->TabChanged(t);
                    });
                    // The marker covers the button's own picture while its tab is selected. The
                    // button is therefore made without text, and the label is added after the
                    // marker so that it lies above it.
                    auto& marker = Picture(b.gameObject(), ScreenArt::PillButton(250, 80, 1), 0, 0);
                    marker.gameObject().SetActive(t == 0);
                    Label(b.gameObject(), names[t], 0, 3, 32, 240);
                    tabs.selectedTabs.push_back(marker.gameObject());
                    tabs.tabButtons.push_back(b.gameObject());
                    tabs.tabName.push_back(names[t]);
                    auto& content = Node(*f.panel, std::string(names[t]) + "Tab", 0, 0, 620, 700);
                    content.SetActive(t == 0);
                    tabs.tabContents.push_back(content);
                }
                const char* boosters[] = {"Rain of bombs", "Bomb ball", "Rainbow balls", "Colour ball", "Backward"};
                // The index ties together the name, icon, amount and purchase call, so the names
                // above must keep the order of BOOSTER_NUMBERS and of the indices
                // OnBuyBoosterClick takes.
                for (int i = 0; i < 5; ++i) {
                    const float y = ROW0_Y - i * ROW_STEP;
                    auto& row = Node(*tabs.tabContents[0], "booster" + std::to_string(i), 0, y, 580, 104);
                    Picture(row, ScreenArt::Badge(580, 104), 0, 0);
                    Picture(row, ScreenArt::BoosterIcon(i, 80), -240, 0);
                    auto& name = Label(row, boosters[i], -60, 14, 28, 260);
                    // Left aligned in a box 260 wide around x -60, the text starts at -190, just
                    // clear of the icon, which ends at -200.
                    name.alignment = engine::TextAnchor::MiddleLeft;
                    engine::RectTransform::Of(name.gameObject()).SetAnchoredPosition({-60, 14});
                    auto& count = Label(row, "x" + std::to_string(ShopDialog::BOOSTER_NUMBERS[size_t(i)]), -60, -22, 26, 260);
                    count.alignment = engine::TextAnchor::MiddleLeft;
                    count.color = {1, 0.85f, 0.5f, 1};
                    auto& buy = Button(row, "buy", ScreenArt::PillButton(170, 84, 0), 190, 0, "", [ref, i] {
                        if (ref) ref->OnBuyBoosterClick(i);
                    });
                    Picture(buy.gameObject(), ScreenArt::Ruby(40), -34, 3);
                    Label(buy.gameObject(), std::to_string(ShopDialog::BOOSTER_PRICE), 24, 3, 36, 80);
                }
                const auto& products = Purchaser::Get().products;
                // Five rows at most: a sixth would be centred at y -410, where the restore button
                // lies. With fewer products the loop ends early, and with none the tab holds only
                // that button.
                for (int i = 0; i < 5 && i < int(products.size()); ++i) {
                    const auto& product = products[size_t(i)];
                    const float y = ROW0_Y - i * ROW_STEP;
                    auto& row = Node(*tabs.tabContents[1], "product" + std::to_string(i), 0, y, 580, 104);
                    Picture(row, ScreenArt::Badge(580, 104), 0, 0);
                    Picture(row, ScreenArt::Ruby(64), -230, 0);
                    auto& amount = Label(row, std::to_string(product.item.value) + " rubies", -60, 14, 30, 260);
                    amount.alignment = engine::TextAnchor::MiddleLeft;
                    auto& extra = Label(row, product.removesAds ? product.price + ", no ads" : product.price, -60, -22,
                                        24, 260);
                    extra.alignment = engine::TextAnchor::MiddleLeft;
                    extra.wrap = false;
                    extra.color = {1, 0.85f, 0.5f, 1};
                    // The press passes an index and not the product, so position i must still mean
                    // the same product when the button is pressed.
                    Button(row, "buy", ScreenArt::PillButton(170, 84, 2), 190, 0, "Buy", [ref, i] {
                        if (ref) ref->BuyProduct(i);
                    }, 34);
                }
                // The place of a sixth row is y -410. This button is only 56 high, and raising it
                // by 14 makes it span -424 to -368: inside the panel, and 22 below the last row.
                Button(*tabs.tabContents[1], "restore", ScreenArt::PillButton(300, 56, 4), 0, ROW0_Y - 5 * ROW_STEP + 14,
                       "Restore purchases", [ref] {
                           if (ref) ref->RestorePurchases();
                       }, 24);
                // Centred 40 in from the right edge and 30 below the top, the 96 wide button
                // overhangs the panel's corner a little.
                Button(*f.panel, "close", ScreenArt::RoundButton(96, 3, "x"), 290, H / 2 - 30, "", [ref] {
                    if (!ref) return;
                    ref->CloseDialog();
                    ref->Close();
                });
                d->tabs = tabs;
                return *f.root;
            }};
}

engine::Template Continue() {
    return {"continue", [](Scene& s) -> GameObject& {
                VideoBack* d;
                Frame f = MakeFrame(s, "continue", "Almost there!", 620, 760, d);
                engine::Ref<VideoBack> ref(d);
                d->message = Message(*f.panel, "The balls reached the hole. Push them back and keep going?", 180, 520)
                                 .gameObject();
                auto& rubies = Button(*f.panel, "rubies", ScreenArt::PillButton(420, 110, 0), 0, 30, "", [ref] {
                    if (ref) ref->RubiesClick();
                });
                // The button's own text is empty because a picture belongs inside the caption: the
                // word, the ruby and the price are separate children placed side by side. The
                // price comes from the constant, so a change there shows here too.
                Label(rubies.gameObject(), "Continue", -40, 3, 40, 260);
                Picture(rubies.gameObject(), ScreenArt::Ruby(46), 120, 4);
                Label(rubies.gameObject(), std::to_string(VideoBack::CONTINUE_PRICE), 160, 3, 40, 60);
                // Watching and replaying play the click themselves.
                Button(*f.panel, "video", ScreenArt::PillButton(420, 110, 2), 0, -100, "Watch a video", {})
                    .onClick.Subscribe([ref] {
                        if (ref) ref->WatchVideo();
                    });
                Button(*f.panel, "giveup", ScreenArt::PillButton(200, 96, 3), -110, -240, "Give up", [ref] {
                    if (ref) ref->DongOver();
                }, 32);
                Button(*f.panel, "replay", ScreenArt::PillButton(200, 96, 1), 110, -240, "Replay", {}, 32)
                    .onClick.Subscribe([ref] {
                        if (ref) ref->ReplayClick();
                    });
                return *f.root;
            }};
}

}  // namespace

// The slots are written by plain index, so the list must already hold DIALOG_TYPE_COUNT entries,
// as the controller's initialiser provides. Settings (2) and InviteFriends (6) get no template
// here; GetDialog returns null for an empty slot and ShowDialog then does nothing.
void AddDialogTemplates(DialogController& c, bool playScene) {
    auto& b = c.baseDialogs;
    // Leaving is the destructive choice: red, with staying the green, inviting one.
    b[int(DialogType::QuitGame)] = YesNo<QuitGameDialog>("quit", "Quit", "Leave Glimmerpop now?", "Quit", "Stay", 3, 0);
    b[int(DialogType::Pause)] = Pause();
    // Both texts are left empty for ShowYesNoDialog to fill in; if the title is still empty then,
    // the title band is dropped.
    b[int(DialogType::YesNo)] = YesNo<YesNoDialog>("yesno", "", "", "Yes", "No");
    b[int(DialogType::Ok)] = Ok();
    b[int(DialogType::Shop)] = Shop();
    // One type stands for two classes: PromoteQuit builds a VideoBack in the play scene and a
    // PromoteQuitDialog elsewhere, so code that casts the result must know which scene it is in.
    b[int(DialogType::PromoteQuit)] = playScene ? Continue()
                                                : YesNo<PromoteQuitDialog>("promote", "Quit", "Try our other games!",
                                                                           "Quit", "Stay", 3, 0);
    b[int(DialogType::Complete)] = Complete();
    b[int(DialogType::Rate)] =
        YesNo<RateDialog>("rate", "Enjoying it?", "Give Glimmerpop five stars in the store!", "Rate", "Later");
}

void DropEmptyTitleBand(Dialog& d) {
    GameObject* title = d.title.get();
    auto* text = title ? title->GetComponent<engine::Text>() : nullptr;
    engine::Transform* panelT = title ? title->transform().parent() : nullptr;
    // Leaves the dialog alone unless it has a text title that is empty and still active. The last
    // condition makes a second call do nothing: the title is switched off below, so the panel
    // cannot shrink twice.
    if (!text || !text->text.empty() || !panelT || !title->activeSelf()) return;
    GameObject& panel = panelT->gameObject();
    auto* img = panel.GetComponent<engine::Image>();
    if (!img) return;
    auto& rt = engine::RectTransform::Of(panel);
    const engine::Vector2 size = rt.sizeDelta();
    // The picture and the rectangle change together; with only the rectangle changed, the old
    // picture would no longer match its size.
    img->sprite = ScreenArt::Panel(size.x, size.y - TITLE_BAND, false);
    rt.SetSize(size.x, size.y - TITLE_BAND);
    title->SetActive(false);
    // The panel shrinks about its centre, so its top comes down by 40 and its bottom rises by 40.
    // Moving the content up by 40 keeps its distance from the bottom and takes the whole 80 from
    // above. In the 600 by 500 yes/no dialog the height becomes 420, the message goes from y 40 to
    // 80 and the buttons from -125 to -85. Only direct children are moved, since nested ones
    // follow their parents.
    for (engine::Transform* child : panelT->children()) {
        if (child == &title->transform()) continue;
        auto& c = engine::RectTransform::Of(child->gameObject());
        c.SetAnchoredPosition(c.anchoredPosition() + engine::Vector2{0, TITLE_BAND / 2});
    }
}
