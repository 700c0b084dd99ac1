/*
 * Declares the washer and the small records it keeps. An object passes through three containers:
 * m_onSurfaceObject while it rides, m_moveToWashObjects while it jumps and m_inWasherObjects while
 * it bobs. OnObjectLanded feeds the first, UpdateComponent moves objects onward, and
 * OnObjectRemoved takes an object out of whichever holds it. Beside that runs the choice of
 * seafood, m_currentIndex, which the arrows change, the switch uses and the save keeps.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "props/food/conveyor_belt.h"
#include "tween/easing/bazier_movement.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovObject;
class ZovSurfacePart;

// One kind of seafood: its template below "Templates/Objects/" and its picture on the preview.
struct ZovSeafoodMaterial {
    std::string m_path;
    std::shared_ptr<platform::Sprite> m_spritePreview;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_path, m_spritePreview); }
};

// One object bobbing in the basin.
struct InWasherObject {
    // The period must not be 0, since Update divides by it.
    InWasherObject(ZovObject* target, float phase, float period)
        : m_target(target), m_currentDiff(phase), m_periode(period) {}
    void Update(float dt);

    // May go empty while the entry is still listed; Update then moves just the phase.
    platform::Ref<ZovObject> m_target;
    // Phase of the bob in radians. It keeps growing and is not wrapped, as the sine repeats by
    // itself.
    float m_currentDiff;
    // Time for one full bob, in the unit of the dt given to Update.
    float m_periode;
};

// Holds just the chosen kind. Objects on the belt or in the basin are not part of it;
// InitialObjectCheck finds them among the owner's children at game start.
struct ZovSeafoodWasherSaveModel {
    int m_index = 0;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_index); }
};

// A short belt into a water basin: the switch sets the chosen seafood out at the belt's start,
// everything on the belt rides into the basin with a splash and bobs there until taken out.
class ZovSeafoodWasher : public ZovSavedState<ZovSeafoodWasherSaveModel>,
                         public IUpdateableComponent,
                         public IUserInputTap,
                         public ISurfaceColliderRemoved,
                         public IObjFallIntoSurfaceChecker,
                         public ISurfaceColliderTrigger {
    QLLBY_COMPONENT(ZovSeafoodWasher)

public:
    static constexpr const char* kSpawnTween = "tw_switch_on";
    static constexpr const char* kRefreshTween = "tw_refresh";
    static constexpr float kSpeed = 0.8f;
    static constexpr float kConveyerSpeedMod = 2;
    static constexpr const char* kSplashSfx = "water_splash";
    static constexpr const char* kChangeButtonSfx = "button";
    static constexpr const char* kSwitchSfx = "drink_machine_lever";

    ZovSeafoodWasher();
    ~ZovSeafoodWasher() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float dt) override;
    bool IsValidFallingObj(ZovObject* fallingObj) override;
    // Being picked as the target surface changes nothing; an object joins the belt when it lands.
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removedObj) override;

    void MoveIndex(int direction);
    bool IsSwitchOn() const { return m_switchOn; }
    // Refers to the live list, which changes as objects land, ride and leave, so copy it before
    // doing anything that may change it.
    const std::vector<platform::Ref<ZovObject>>& OnBelt() const { return m_onSurfaceObject; }
    size_t Bobbing() const { return m_inWasherObjects.size(); }
    // Compares raw pointers one by one, because the map is keyed by refs. It stays true for the
    // frame between the end of the jump and the splash.
    bool IsJumping(const ZovObject* obj) const;
    const ConveyorBelt& Belt() const { return m_belt; }

    platform::Ref<platform::Node> m_spawnSwitch;
    platform::Ref<platform::Node> m_leftButton;
    platform::Ref<platform::Node> m_rightButton;
    platform::Ref<platform::SpriteRenderer> m_seafoodPreview;
    std::vector<ZovSeafoodMaterial> m_seafoodMaterials;
    platform::Ref<ZovSurfacePart> m_spawnSurface;
    platform::Ref<platform::Node> m_washArea;
    platform::Ref<platform::Node> m_washMask;
    platform::Ref<platform::ParticleSystem> m_washParticle;
    platform::Ref<platform::Node> m_conveyerParent;
    // Position in m_seafoodMaterials. It can lie outside the list after a load or with no
    // materials, so check the range before using it.
    int m_currentIndex = 0;

protected:
    ZovSeafoodWasherSaveModel SaveState(ObjectData*, bool) override { return {m_currentIndex}; }
    // Takes the index as saved; the preview catches up in OnStartGame.
    void LoadState(const ZovSeafoodWasherSaveModel& model) override { m_currentIndex = model.m_index; }

private:
    void ShowPreview();
    void SpawnSeaFood();
    platform::Routine SpawnNextFrame();
    void AddToWasher(ZovObject* obj);
    platform::Routine SplashNextFrame(platform::Ref<ZovObject> obj);
    void RemoveBobbing(const ZovObject* obj);
    void InitialObjectCheck();
    void WashMaskCheck();
    void PlayOnce(const char* sfx);

    // Set by a press of the switch and cleared when the refresh tween ends; OnTap does nothing in
    // between.
    bool m_switchOn = false;
    std::vector<platform::Ref<ZovObject>> m_onSurfaceObject;
    // Owns the running jumps, so erasing an entry ends its movement.
    std::map<platform::Ref<ZovObject>, std::unique_ptr<BazierMovement>> m_moveToWashObjects;
    std::vector<InWasherObject> m_inWasherObjects;
    // The objects InitialObjectCheck found in the basin; LateUpdateComponent checks whether they
    // are still below it.
    std::vector<platform::Ref<ZovObject>> m_lastPreviousInWasher;
    ConveyorBelt m_belt{kSpeed, kConveyerSpeedMod};
    platform::Ref<SfxManager> m_sfxManager;
};
