#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character_unit_data.h"
#include "characters/i_character_view.h"
#include "platform/core/behaviour.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/events/event_scope.h"

class CharacterAnimationBehaviour;
class CharacterComponent;
class CharacterComponentObject;
class CharacterComponentSpecialCostume;
class CharacterSkinController;
class IHeldObjectCreator;
class IHeldObjectSaver;
class ILocationObjectCreator;
class ILocationProgressPersister;

// A character's looks and saved state: it gathers the look elements below its node, loads the
// character's record into them and builds the record anew when the game saves.
class ZovCharacterView : public platform::Behaviour, public ICharacterView {
    QLLBY_COMPONENT(ZovCharacterView)

public:
    void Describe(platform::Fields& f) override;

    bool IsInitialised() const override { return IsInitialize; }
    void InitCharacterView(ISceneStarter* sceneStarter, ZovCharacter* character) override;
    // Takes the scene walker of the location persister, when it has one.
    void SetObjectSaver(ILocationProgressPersister* persister);
    void SetObjectCreator(IHeldObjectCreator* creator);
    // The scene object creator's steps for the objects the slots re-create.
    void SetSceneObjectCreator(ILocationObjectCreator* creator);
    IHeldObjectSaver* GetObjectProgressSaver() const;

    // The record of `id`, else of the character's own id; without one the looks stay as authored.
    void LoadCharacterView(const std::optional<std::string>& id);
    // Back to the saved design, unsaved edits thrown away.
    void ResetCharacterDesign() { LoadCharacterView(std::nullopt); }
    CharacterUnitData GetCharacterUnitData() override;

    // Sprite parts and then object slots hear scene events only while the view is active and
    // editable.
    void OnReceiveEvent(const BaseSenderEv& ev, EventScope scope);
    CharacterComponent* FindCharacterComponentBySaveID(const std::string& saveId) const;
    // A costume covering the part that just changed is taken off.
    void OnChangeRegularCostume(const std::string& saveId);
    bool IsOnSleepingBag() const;

    // In a play scene at game start: the saved emotion, pose and held items come back.
    void LoadState();
    // A hand holding a saved object: the pose controller is told, the arm and hand take the
    // holding angles (local, as the poses set them) and the held objects sit straight in it.
    void HoldItemCheck(platform::Node* handPart, float armAngle, float handOffset, const std::string& colliderName);
    // A prop put into a hand during play: the arm rises as it does for a held prop on load, and
    // the prop is drawn in front of the character's own parts.
    void HoldInHand(platform::Node* handPart, platform::Node* held);
    // A prop has left a hand: it sorts at its own layer again, and an emptied hand comes down
    // unless a pose holds the arms.
    void ReleaseFromHand(platform::Node* handPart, platform::Node* held);
    CharacterAnimationBehaviour* AnimationBehaviour() const { return m_animationBehaviour.Get(); }
    void OnCollisionEnterWithDrink();
    void OnCollisionExitWithDrink();
    void OnCollisionEnterWithFood();
    void OnCollisionExitWithFood();
    void Eating();
    void SetSleep(bool on);
    void UpdateView(float dt);

    // The location the view's scene is playing; empty outside locations.
    std::string CurrentLocation() const;
    const std::optional<CharacterUnitData>& UnitData() const { return m_unitData; }

    platform::Ref<CharacterSkinController> m_charSkinController;
    platform::Ref<CharacterComponentSpecialCostume> m_specialCostumeHandler;
    platform::Ref<CharacterAnimationBehaviour> m_animationBehaviour;
    bool m_isForUI = false;
    bool m_canEdit = true;
    bool m_isForBuilder = false;
    bool IsInitialize = false;
    std::vector<platform::Ref<CharacterComponent>> CharacterComponents;
    std::vector<platform::Ref<CharacterComponentObject>> CharacterComponentsObject;
    platform::Ref<ZovCharacter> Controller;

private:
    CharacterSceneData CurrentPlacement();
    static void SetArm(platform::Node* handPart, float armAngle, float handAngle);
    void ShowInFront(platform::Node* held);

    // Held props drawn in front of the body, each with the sorting layer it had before.
    std::vector<std::pair<platform::Ref<platform::Node>, std::string>> m_heldLayers;

    std::optional<CharacterUnitData> m_unitData;
    platform::Ref<IHeldObjectSaver> m_progressSaver;
    platform::Ref<IHeldObjectCreator> m_objectCreator;
    // The location services seen the way the slots use them, when they are the built-in ones.
    std::unique_ptr<IHeldObjectSaver> m_ownedSaver;
    std::unique_ptr<IHeldObjectCreator> m_ownedCreator;
};
