/*
 * Declares the dunk tank's state and its tuning. The seated character, the current chance and
 * three flags carry a round from hit to drop to reset, while a separate counter and index drive
 * the water pictures. Of all this only the drop is saved, so a restored tank begins again at the
 * default chance.
 */
#pragma once
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector3.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

namespace platform {
class Node;
}  // namespace platform
class SfxManager;
class ZovCharacter;

struct HumanDartGameSaveModel {
    // 1 for a character that is down; any other value loads as not dropped.
    int m_dropState = 0;
    void Describe(platform::Fields& f) { f.Field("m_dropState", m_dropState); }
};

// The dunk tank: each hit on the target may drop the seated character into the water, likelier
// with every miss; the drop is kept while the character stays in the tank.
class ZovHumanDartGame : public ZovSavedState<HumanDartGameSaveModel>,
                         public IUpdateableComponent,
                         public IPlaceColliderTrigger,
                         public IUserInputTap,
                         public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovHumanDartGame)

public:
    // Percent chance of the first hit, restored after a drop and for each new character.
    static constexpr float m_defaultChance = 20;
    // Percentage points added by each miss: 20, 30, 40 and so on.
    static constexpr float m_chanceIncrement = 10;
    // Bounds of the random wait between two water pictures, in the time unit of dt.
    static constexpr float m_changeWaterTimeMin = 0.5f;
    static constexpr float m_changeWaterTimeMax = 0.8f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    ZovCharacter* SittingCharacter() const { return m_sittingCharacter.Get(); }
    float CurrentChance() const { return m_currentChance; }
    bool IsDropping() const { return m_isDropping; }
    bool IsHit() const { return m_isHit; }
    bool IsOpen() const { return m_isOpen; }
    int WaterIndexActive() const { return m_waterIndexActive; }

    platform::Ref<platform::Node> m_sittingArea;
    // Its direct children are the water pictures, shown one at a time in child order.
    platform::Ref<platform::Node> m_waterAnimationParent;
    platform::Ref<platform::Node> m_splashArea;
    platform::Color m_splashColor = platform::Color::white();

protected:
    HumanDartGameSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const HumanDartGameSaveModel& model) override;

private:
    void Drop();
    void SplashCheck();
    void SettleDropped();

    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovCharacter> m_sittingCharacter;
    float m_currentChance = m_defaultChance;
    // Stays true after the fall has ended, until the character is taken out.
    bool m_isDropping = false;
    bool m_isHit = false;
    // Outlasts m_isDropping: it clears only when the refresh tween ends.
    bool m_isOpen = false;
    std::vector<platform::Ref<platform::Node>> m_waterParts;
    int m_waterIndexActive = 0;
    float m_ctr = 0;
    // Chair position at the previous splash test, needed to detect the crossing of the surface.
    platform::Vector3 m_lastSeatPosition;
};
