/*
 * Declares a component that links a place's collider events to a reader. The events only prompt a
 * fresh count of the place, and m_toggle holds the last result so that changes can be told from
 * repeats.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovItemPlaceReader;
class ZovPlaceCollider;

// Met while every part of its place holds exactly one object; its reader is told of each change,
// with a chime when the place becomes met.
class ZovItemPlaceChecker : public ZovComponentActive, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovItemPlaceChecker)

public:
    // Seconds between a submit and its check.
    static constexpr float kSubmitCheckDelay = 0.05f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    // Removal prompts no check; OnItemDragged covers objects being taken away.
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;

    bool Checking() const;
    void ToggleCheck();
    void ToggleQuickCheck();
    bool IsMet() const { return m_toggle; }

    platform::Ref<ZovItemPlaceReader> m_reader;
    platform::Ref<ZovPlaceCollider> m_placeToCheck;
    // Filters which submits prompt a check; the count itself still covers all parts of the place.
    std::string m_placePartNameStartWith;
    std::vector<SfxData> m_attachedSfx{SfxData("toy_sound_magical")};
    // When true, the chime is given the owner's node; otherwise it gets null.
    bool m_usingSfxTrans = false;

private:
    platform::Routine CheckSoon();

    platform::Ref<SfxManager> m_sfxManager;
    // Replaced by the real result at game start, before changes are compared with it.
    bool m_toggle = false;
};
