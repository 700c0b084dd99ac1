#pragma once
#include <memory>
#include <optional>
#include <string>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/character_unit_data.h"
#include "characters/i_character_view.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/components/i_play_character.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/physics/colliders/i_gravity_trigger.h"
#include "play/physics/colliders/i_landed_listener.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_sticked_done_listener.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

namespace platform {
class Node;
}
class CharacterAnimationBehaviour;
class IObjectTrashList;
class SfxManager;
struct SfxData;
class ZovObject;
class ZovCharacterPersister;
class ZovCharacterView;
class ZovGameController;
class ZovPersister;
class ZovSceneController;

// The play component of a character: its id and kind, its view, and where its record puts it.
class ZovCharacter : public ZovComponentActive,
                     public IUnmoveColliderDisabler,
                     public IMoveColliderTrigger,
                     public IPlaceColliderTrigger,
                     public IUpdateableComponent,
                     public IMoveColliderChecker,
                     public IStickedDoneListener,
                     public IGravityTrigger,
                     public IEndDragListener,
                     public ILandedListener,
                     public IPlayCharacter {
    QLLBY_COMPONENT(ZovCharacter)

public:
    void Describe(platform::Fields& f) override;

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    // In the current location the saved sibling index comes back once every object is in place.
    void AfterInitComponent() override;
    // The activation receivers, then the view; never consumes the event.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // The saved face, pose and held items come back; a character on a ride or a surf board gets
    // its places switched off again.
    void OnStartGame() override;

    // The character released onto, leaving or dragged over a place.
    // The character whose collider was dropped onto a place, or null when it was something else.
    static ZovCharacter* Dropped(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data);

    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    // Objects put into, taken from or dragged over the character's own places.
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    bool IsValidToCollide(ZovPlaceColliderPart* placePart) override;
    void OnSticked(ZovPlaceColliderPart* placePart) override;
    void OnInitFall() override;
    void OnEndDrag() override;
    void OnLanded(ZovSurfacePart* surfacePart) override;

    void CharacterPlaySound(const SfxData& sfx);
    // Every sound of that name stops at once.
    void CharacterStopSound(const SfxData& sfx);
    // Reacts to a place by its name and its owner's (none when a saved pose is restored); returns
    // the place name when it started a pose or a ride, else empty.
    std::string PlacementCheck(const std::string& placeName, ZovObject* placeOwner);

    // Sets the view up once: the authored view, else the one on this node; none does nothing.
    void SetView(ISceneStarter* sceneStarter, ZovSceneController* sceneController);
    ICharacterView* View() const;
    // Switches the static colliders of the character and of everything it holds off (false:
    // the disabler is added, dropped again when a drag starts) or back on (true: removed).
    void ToggleCharacterDisabler(bool statement, IUnmoveColliderDisabler* disabler);
    // Made at initialisation; null before.
    ZovCharacterGameController* CharacterController() const { return m_characterController.get(); }
    ICharacterSeat* Seat() const override { return m_characterController.get(); }
    // The view as this subsystem's class; null for a view of another kind.
    ZovCharacterView* CharacterView() const;

    // The view's face animation, when there is one.
    CharacterAnimationBehaviour* AnimationBehaviour() const;

    // Rotation and scale of the saved placement, when one is kept.
    void InitPlacement(const std::optional<CharacterSceneData>& sceneData);
    // Moves the character to its saved parent and position when the placement names the
    // current location; otherwise it stays where it was authored.
    void SetPlacement(const CharacterSceneData& sceneData);

    // The location the character's scene is playing; empty outside locations.
    std::string CurrentLocation() const;
    // "GameplayGroup" below the scene's game content, or null.
    platform::Node* GameplayGroup() const;
    // The nearest play object above the character is the side panel.
    bool IsInsidePanel() const;

    // The key of the character's record, authored ("adult1").
    std::string m_charId;
    bool m_isAdult = true;
    platform::Ref<ICharacterView> m_view;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<::ZovPersister> ZovPersister;
    platform::Ref<ZovCharacterPersister> Persister;
    platform::Ref<IObjectTrashList> TrashPersister;
    platform::Ref<ZovGameController> GameController;
    std::string CurrentScene;
    std::optional<CharacterSceneData> m_sceneData;

private:
    // The scene controller the view was set up with, which may come before InitComponent.
    platform::Ref<ZovSceneController> m_hostScene;
    std::unique_ptr<ZovCharacterGameController> m_characterController;
};
