/*
 * Runs the side panel from hiding it at set-up to handing a dragged character back to the scene.
 * Set-up finds the view, which hides the panel, and AfterInitComponent passes the pool's
 * characters on for the view to place. Later, AddChar takes a dropped character in, while
 * OnDetachChar, reached from the scroll view through the view, puts one into the scene. Both
 * routes change the in-panel flag and the character's CurrentScene. An animated Show moves only as
 * UpdateComponent runs.
 */
#include "characters/panel/character_panel_ui.h"

#include "characters/zov_character.h"
#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/camera.h"
#include "characters/character_pool.h"
#include "characters/panel/character_panel_ui_view.h"
#include "characters/panel/character_side_panel.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform_utility.h"
#include "play/engine/components/i_on_enter_char_panel.h"
#include "play/engine/components/i_on_exit_char_panel.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/input/zov_user_input_controller.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"

using platform::Node;
using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_COMPONENT(CharacterPanelUI);

void CharacterPanelUI::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_openPanelEv, m_closePanelEv);
}

void CharacterPanelUI::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_gameController = ZovComponentActive::GameController();
    // The panel's place collider lives in the world, so the canvas must be seen through the play
    // camera; a template cannot name the scene's camera itself.
    platform::Canvas* canvas = node() ? node()->GetComponentInParent<platform::Canvas>() : nullptr;
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    if (ZovGameController* game = m_gameController.Get();
        game && canvas && canvas->renderMode() == platform::Canvas::RenderMode::ScreenSpaceCamera && !canvas->worldCamera())
        canvas->SetWorldCamera(game->MainCamera());
    // RT has to be resolved before the view is initialised: the view's set-up calls Show(false,
    // false) on this panel, and that writes the hidden position through RT.
    RT = node() ? node()->GetComponent<platform::RectTransform>() : nullptr;
    m_view = node() ? node()->GetComponentInChildren<CharacterPanelUIView>(true) : nullptr;
    // The view's set-up hides the panel; without one it starts hidden all the same.
    if (CharacterPanelUIView* view = m_view.Get()) view->InitCharacterPanelView(this);
    else Show(false, false);
    m_placeBox = node() ? node()->GetComponentInChildren<platform::BoxCollider2D>(true) : nullptr;
    FitPlaceBox();
}

// Copies the size of RT's rectangle to the collider, and writes only when it differs, because this
// runs on every update. Does nothing until both the collider and RT are known.
void CharacterPanelUI::FitPlaceBox() {
    platform::BoxCollider2D* box = m_placeBox.Get();
    const platform::RectTransform* rt = RT.Get();
    if (!box || !rt) return;
    const Vector2 size{rt->rect().width, rt->rect().height};
    if (box->size() != size) box->SetSize(size);
}

void CharacterPanelUI::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    ZovGameController* game = m_gameController.Get();
    auto* pool = game ? platform::CachedCast<CharacterPool>(game->m_characterPool.Get()) : nullptr;
    std::vector<ZovCharacter*> characters;
    if (pool)
        for (auto& c : pool->PlayableCharacters)
            if (ZovCharacter* ch = c.Get()) characters.push_back(ch);
    if (CharacterPanelUIView* view = m_view.Get()) view->AfterInitComponent(characters);
}

void CharacterPanelUI::OnStartGame() {
    ZovComponentActive::OnStartGame();
    if (CharacterPanelUIView* view = m_view.Get()) view->OnStartGame();
}

bool CharacterPanelUI::SlotViewIsAnimating() const {
    const CharacterPanelUIView* view = m_view.Get();
    return view && view->SlotIsAnimating();
}

bool CharacterPanelUI::HasFreeSlot() const {
    const CharacterPanelUIView* view = m_view.Get();
    return view && view->FindEmptySlotIndex() >= 0;
}

// Screen points on the panel must be computed with the camera its root canvas uses. The canvas's
// own camera comes first, and the game's main camera stands in when it has none.
const platform::Camera* CharacterPanelUI::UICamera() const {
    const platform::Canvas* canvas = node() ? node()->GetComponentInParent<platform::Canvas>() : nullptr;
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    if (!canvas || canvas->renderMode() == platform::Canvas::RenderMode::ScreenSpaceOverlay) return nullptr;
    if (canvas->worldCamera()) return canvas->worldCamera();
    const ZovGameController* game = m_gameController.Get();
    return game ? game->MainCamera() : nullptr;
}

void CharacterPanelUI::AddChar(IPlayCharacter* playCharacter) {
    auto* character = platform::CachedCast<ZovCharacter>(playCharacter);
    CharacterPanelUIView* view = m_view.Get();
    if (!character || !view) return;
    // Rolling down needs a free slot at the end; without one a parked character would be lost.
    if (!HasFreeSlot()) {
        platform::Log::Warning("CharacterPanelUI: every slot is taken, " + character->m_charId +
                               " stays in the scene");
        return;
    }
    OnEnterCharPanel(character);
    if (ZovCharacterGameController* pose = character->CharacterController()) pose->SitToStandPose();
    character->ToggleCharacterDisabler(false, this);

    // The character is in the scene's world, the slots on the panel: both are compared as screen
    // points in the panel's own rectangle.
    const ZovGameController* game = m_gameController.Get();
    const platform::Camera* mainCamera = game ? game->MainCamera() : nullptr;
    const platform::Camera* uiCamera = UICamera();
    const platform::RectTransform* rt = RT.Get();
    auto local = [&](Vector2 screen) {
        Vector2 p{0, 0};
        platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, uiCamera, p);
        return p;
    };
    const Vector3 world = character->node()->position();
    const Vector2 charLocal = local(mainCamera ? platform::RectTransformUtility::WorldToScreenPoint(mainCamera, world)
                                               : Vector2{world.x, world.y});
    // Slot positions are read just below, so a pending layout change has to be applied first.
    if (platform::RectTransform* viewRT = view->RT()) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(viewRT);
    // A slot is taken only when it is nearer than 100 units, the starting value of best; if none
    // is, index 0 stands. With distances 130, 60 and 90 the first fails against 100, the second
    // sets best to 60 and the third fails against 60, so slot 1 is chosen.
    int chosen = 0;
    float best = 100;
    const auto slots = view->Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Vector2 slotLocal =
            local(platform::RectTransformUtility::WorldToScreenPoint(uiCamera, slots[i]->node()->position()));
        const float d = Vector2::Distance(charLocal, slotLocal);
        if (d < best) {
            best = d;
            chosen = static_cast<int>(i);
        }
    }
    // The index is not yet the final place: the view puts the character below an occupied slot, or
    // in the first free one if the chosen slot is empty.
    view->OnAttachChar(chosen, character);
    // An empty scene name makes the view's AfterInitComponent count the character as waiting.
    character->CurrentScene.clear();
}

// Only direct children of a node named "CharacterPool" are taken, which leaves out characters
// already parked, since parking makes the slot their parent.
void CharacterPanelUI::AddCharactersToPanel(const std::vector<ZovCharacter*>& characters) {
    CharacterPanelUIView* view = m_view.Get();
    if (!view) return;
    for (ZovCharacter* c : characters) {
        platform::Node* parent = c && c->node() ? c->node()->parent() : nullptr;
        if (!parent || parent->name() != "CharacterPool") continue;
        OnEnterCharPanel(c);
        view->AddCharacterOnRuntime(c);
    }
}

// If one event matches both receivers, opening wins. The result is false even for a matched event.
bool CharacterPanelUI::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (m_openPanelEv.Matches(ev, scope, false)) Show(true, true);
    else if (m_closePanelEv.Matches(ev, scope, false)) Show(false, true);
    return false;
}

void CharacterPanelUI::UpdateComponent(float dt) {
    // The panel is as tall as the screen: after a resize the place must cover it again.
    FitPlaceBox();
    if (m_tweenMove) m_tweenMove->Run(dt);
    if (CharacterPanelUIView* view = m_view.Get()) view->UpdateCharacterPanelView(dt);
}

void CharacterPanelUI::SetAnchoredPosition(Vector2 p) {
    if (platform::RectTransform* rt = RT.Get()) rt->SetAnchoredPosition(p);
}

// The slide runs from one fixed end to the other, not from where the panel stands: with the
// default positions, opening goes from x = 277 to 0 and closing from 0 to 277, in 0.2 s. A new
// call replaces a running slide together with its OnDone, so a close cut short by an open no
// longer switches the node off.
void CharacterPanelUI::Show(bool isShow, bool withAnim) {
    IsShow = isShow;
    Node* n = node();
    // Active before the slide starts, so that the panel is seen moving in.
    if (isShow && n) n->SetActive(true);
    const Vector2 target = isShow ? m_showPosition : m_hidePosition;
    const Vector2 start = isShow ? m_hidePosition : m_showPosition;
    if (!withAnim) {
        m_tweenMove.reset();
        SetAnchoredPosition(target);
        if (!isShow && n) n->SetActive(false);
        return;
    }
    m_tweenMove = std::make_unique<InterpolationVec2>(Timing(kSlideDuration, 0, Easing::OutQuad), start, target, true);
    m_tweenMove->OnLerp = [this](Vector2 p) { SetAnchoredPosition(p); };
    m_tweenMove->OnDone = [this, isShow, target] {
        m_tweenMove.reset();
        SetAnchoredPosition(target);
        if (!isShow)
            if (Node* self = node()) self->SetActive(false);
    };
}

namespace {

// The flag is set on every object under the character before the first listener is called, so a
// listener that looks at IsInCharPanel on one of them finds the new state. A null character or one
// without a node is ignored.
template <class Listener, class Call>
void TellPanelChange(ZovCharacter* character, bool inPanel, Call call) {
    Node* root = character ? character->node() : nullptr;
    if (!root) return;
    for (ZovObject* obj : root->GetComponentsInChildren<ZovObject>(true)) obj->IsInCharPanel = inPanel;
    for (Listener* l : root->GetComponentsInChildren<Listener>(true)) call(*l);
}

}  // namespace

void CharacterPanelUI::OnEnterCharPanel(ZovCharacter* character) {
    TellPanelChange<IOnEnterCharPanel>(character, true, [](IOnEnterCharPanel& l) { l.OnEnterCharPanel(); });
}

void CharacterPanelUI::OnExitCharPanel(ZovCharacter* character) {
    TellPanelChange<IOnExitCharPanel>(character, false, [](IOnExitCharPanel& l) { l.OnExitCharPanel(); });
}

void CharacterPanelUI::OnPointerDown(bool down) {
    ZovGameController* game = m_gameController.Get();
    if (ZovUserInputController* input = game ? game->GetUserInputController() : nullptr) input->SetUIPointerDown(down);
}

// Moves the character from its slot to the gameplay group, places it under the finger, then passes
// the drag on. The position is set before ForceSetDrag so that the drag begins with the object
// already at the finger.
void CharacterPanelUI::OnDetachChar(ZovCharacter* character, Vector2 screenPos) {
    ZovGameController* game = m_gameController.Get();
    ZovObject* obj = character ? character->Owner() : nullptr;
    if (!obj || !game) {
        platform::Log::Warning("CharacterPanelUI: a character left the panel outside a play scene");
        return;
    }
    Node* root = obj->node();
    // Out of the slot and back to room size, or it would keep following the list.
    if (Node* group = character->GameplayGroup(); group && root->parent() && CharacterSidePanel::Contains(root)) {
        root->SetParent(group, true);
        root->SetLocalScale(Vector3{1, 1, root->localScale().z});
    }
    if (platform::Camera* cam = game->MainCamera()) {
        // Only x and y come from the screen point; the object keeps its own z and with it its
        // depth.
        const Vector3 world = cam->ScreenToWorldPoint(Vector3{screenPos.x, screenPos.y, 0});
        root->SetPosition(Vector3{world.x, world.y, root->position().z});
    }
    platform::Collider2D* tapArea = nullptr;
    if (auto* tap = obj->node()->GetComponentInChildren<ZovTapArea>(true)) tapArea = tap->Collider2D();
    if (ZovUserInputController* input = game->GetUserInputController()) input->ForceSetDrag(obj, tapArea, screenPos);
    // Set before the exit listeners run, so they already find the character in this scene. The
    // name also keeps the view's AfterInitComponent from counting it as waiting here.
    character->CurrentScene = game->GameSceneName;
    OnExitCharPanel(character);
}
