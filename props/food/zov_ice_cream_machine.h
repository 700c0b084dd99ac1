/*
 * Declares a machine that ties two tap buttons to a fruit slot and a cone counter. Place callbacks
 * track the fruit, surface callbacks track the cone, and the ice-cream tap combines the two into a
 * serving through the settings list. Cone, fruit and stock are held as Ref, so their users test
 * them for null rather than assume they are alive.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_surface_collider_removed.h"

namespace platform {
class Node;
}  // namespace platform
class SfxManager;
class ZovFruit;
class ZovIceCreamCone;
class ZovTapArea;
class ZovUnmoveColliderPart;

// The fruit ice-cream machine: one button hands out a cone from its stock onto the counter, the
// other turns the fruit in its slot into that fruit's ice cream on the cone.
class ZovIceCreamMachine : public ZovComponentActive,
                           public IPlaceColliderTrigger,
                           public IObjFallIntoSurfaceChecker,
                           public ISurfaceColliderRemoved,
                           public IUserInputTap {
    QLLBY_COMPONENT(ZovIceCreamMachine)

public:
    // The ice cream, below "Templates/Objects/", that these fruits make.
    struct IceCreamFruit {
        std::string m_iceCreamTemplatePath;
        // Matched by exact equality with a fruit's m_fruitID, so "Apple" would not match "apple".
        std::vector<std::string> m_fruitIds;
        void Describe(platform::Fields& f);
    };

    // Must equal the slot's node name exactly; a place node with another name is ignored by submit
    // and remove alike.
    static constexpr const char* kFruitPlace = "IceFruitPlace";
    static constexpr float kIceCreamY = 0.4f;
    // Applied to x and y once the serving exists; z is set to 1.
    static constexpr float kIceCreamScale = 1.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnSubmitItem(IMoveColliderTrigger* mover, const ColliderTriggerData& data) override;
    void OnRemoveItem(IMoveColliderTrigger* mover, const ColliderTriggerData& data) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    bool IsValidFallingObj(ZovObject* obj) override;
    void OnObjectRemoved(IGravityable* removed) override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    ZovIceCreamCone* CurrentCone() const { return m_currentCone.Get(); }
    ZovFruit* CurrentFruit() const { return m_currentFruit.Get(); }
    bool IsBusy() const { return m_isBusy; }
    // Counts references, including those whose cone is gone but which SpawnCone has not yet
    // pruned.
    size_t ConesLeft() const { return m_coneObjects.size(); }

    platform::Ref<ZovTapArea> m_coneButton;
    platform::Ref<ZovTapArea> m_iceCreamButton;
    platform::Ref<platform::Node> m_conePool;
    // SpawnCone casts this to ZovSurfacePart, so a part of another type reaches hand_out as null.
    platform::Ref<ZovUnmoveColliderPart> m_coneSpawnSurface;
    std::vector<IceCreamFruit> m_iceCreamSettings;

private:
    void SpawnCone();
    void SpawnIceCream();
    bool ConeOnCounter(const ZovIceCreamCone* cone) const;

    platform::Ref<SfxManager> m_sfxManager;
    std::vector<platform::Ref<ZovIceCreamCone>> m_coneObjects;
    platform::Ref<ZovIceCreamCone> m_currentCone;
    platform::Ref<ZovFruit> m_currentFruit;
    // True from an accepted ice-cream tap until the closing tween's callback.
    bool m_isBusy = false;
};
