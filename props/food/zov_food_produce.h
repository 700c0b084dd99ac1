/*
 * Declares a cabinet whose single open flag drives its door, display and saved state. The
 * callbacks meet in ToggleDoor: a removal from the shelf closes it with sound, while loading, or
 * finding nothing to load, sets it without. The flag also blocks taps until the cabinet is closed
 * again.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_surface_collider_removed.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovDisplay;
class ZovObject;
class ZovSurfacePart;
class ZovTapArea;

// One food the cabinet hands out: the hidden node whose children are handed out in turn.
struct FoodData {
    platform::Ref<platform::Node> m_foodPool;
    // Filled from the pool's children at initialisation and emptied from the front as food is
    // handed out. Describe leaves it out, so only the pool reference is a described field.
    std::vector<platform::Ref<ZovObject>> m_objs;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_foodPool); }
};

struct ZovFoodProduceSaveModel {
    // An int standing for a flag: saved as 0 or 1, and only exactly 1 loads as open, so a 2 would
    // load as closed.
    int m_isOpen = 0;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isOpen); }
};

// A fridge-like cabinet: the food picked on its display comes out onto its shelf on a tap of
// its button, with the door open; taking it off the shelf closes the door.
class ZovFoodProduce : public ZovSavedState<ZovFoodProduceSaveModel>,
                       public IUpdateableComponent,
                       public IUserInputTap,
                       public ISurfaceColliderRemoved,
                       public IObjFallIntoSurfaceChecker {
    QLLBY_COMPONENT(ZovFoodProduce)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    void OnObjectRemoved(IGravityable*) override { ToggleDoor(false, true); }
    // Answers no for every object; stock reaches the shelf through SpawnFood instead.
    bool IsValidFallingObj(ZovObject*) override { return false; }

    void ToggleDoor(bool open, bool withSound);
    void SpawnFood(int index);
    bool IsOpen() const { return m_isOpen; }

    platform::Ref<ZovDisplay> m_display;
    std::vector<FoodData> m_foodPoolsData;
    platform::Ref<ZovSurfacePart> m_spawnSurface;
    platform::Ref<ZovTapArea> m_tapSpawn;
    platform::Ref<platform::Node> m_openDoor;
    platform::Ref<platform::Node> m_closeDoor;
    std::vector<platform::Ref<platform::Node>> m_objectToHideWhenOpen;
    platform::Ref<platform::ParticleSystem> m_smokeParticle;

protected:
    ZovFoodProduceSaveModel SaveState(ObjectData*, bool) override { return {m_isOpen ? 1 : 0}; }
    void LoadState(const ZovFoodProduceSaveModel& model) override { ToggleDoor(model.m_isOpen == 1, false); }
    // With no saved state the cabinet starts closed, and the door nodes and display are set to
    // match.
    void NothingLoaded() override { ToggleDoor(false, false); }

private:
    platform::Ref<SfxManager> m_sfxManager;
    bool m_isOpen = false;
};
