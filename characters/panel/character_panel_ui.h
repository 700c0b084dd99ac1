#pragma once
#include <memory>
#include <vector>

#include "platform/core/vector2.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"
#include "play/physics/i_char_panel.h"
#include "tween/easing/interpolation_vec2.h"

class CharacterPanelUIView;
class ZovCharacter;
class ZovGameController;

// The side panel in which the characters that are not in the current location wait. It slides
// in from the right edge on its open event and out again on its close event.
class CharacterPanelUI : public ZovComponentActive, public IUpdateableComponent, public IUnmoveColliderDisabler,
                         public ICharPanel {
    QLLBY_COMPONENT(CharacterPanelUI)

public:
    static constexpr float kSlideDuration = 0.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void Show(bool isShow, bool withAnim);
    // Parks a character dropped on the panel in the slot nearest to it. A full list refuses it
    // and the character stays where it was dropped.
    void AddChar(IPlayCharacter* character) override;
    bool IsShown() const override { return IsShow; }
    // The given characters that wait under the character pool go straight into free slots.
    void AddCharactersToPanel(const std::vector<ZovCharacter*>& characters);
    bool SlotViewIsAnimating() const;
    bool HasFreeSlot() const;
    CharacterPanelUIView* View() const { return m_view.Get(); }
    // Sets (enter) or clears (exit) the in-panel flag of the character's object and of every
    // object below it, and tells their panel listeners.
    void OnEnterCharPanel(ZovCharacter* character);
    void OnExitCharPanel(ZovCharacter* character);
    // Keeps touches on the panel away from the scene.
    void OnPointerDown(bool down);
    // Puts the character under the finger in the scene and hands the finger's drag to it.
    void OnDetachChar(ZovCharacter* character, platform::Vector2 screenPos);

    BaseReceiverEv m_openPanelEv;
    BaseReceiverEv m_closePanelEv;
    platform::Vector2 m_showPosition{0, 0};
    platform::Vector2 m_hidePosition{277, 0};
    bool IsShow = false;

    ZovGameController* GameController() const { return m_gameController.Get(); }
    bool IsSliding() const { return m_tweenMove != nullptr; }

    // The camera the panel's canvas is seen through; null for a screen overlay.
    const platform::Camera* UICamera() const;
    platform::RectTransform* Rect() const { return RT.Get(); }

private:
    void SetAnchoredPosition(platform::Vector2 p);
    // The drop place below the panel takes the panel's size.
    void FitPlaceBox();

    platform::Ref<ZovGameController> m_gameController;
    std::unique_ptr<InterpolationVec2> m_tweenMove;
    platform::Ref<platform::RectTransform> RT;
    platform::Ref<CharacterPanelUIView> m_view;
    platform::Ref<platform::BoxCollider2D> m_placeBox;
};
