/*
 * Declares the controller that pairs objects with the outer-space part holding them and floats
 * them between a finished stick and the next drag. The record comes first: the float needs it, and
 * starting a drag removes it.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/system_random.h"
#include "play/engine/components/i_component_controller.h"
#include "play/physics/i_outer_space_recorder.h"

class ZovGameController;
class ZovObject;
class ZovPlaceColliderPart;

// Objects stuck into outer-space places float slowly up and down.
class ZovOuterSpaceAreaController : public platform::Object, public IComponentController, public IOuterSpaceRecorder {
public:
    // Depth in ten-thousandths of a unit and half-period in thousandths, so 1700 is a dip of 0.17
    // and 1300 a half lasting 1.3.
    static constexpr int m_floatingMin = 1700, m_floatingMax = 2300;
    static constexpr int m_floatingSpeedMin = 1300, m_floatingSpeedMax = 1900;

    explicit ZovOuterSpaceAreaController(ZovGameController* gameController);

    void RetainComponent(IComponent*) override {}
    void AfterRetainedComponent(IComponent* comp) override;
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}

    // The first record of an object stays.
    void AddToSpace(ZovObject* obj, ZovPlaceColliderPart* placePart) override;
    void OnStickDone(ZovObject* obj) override;
    void RemoveFromSpace(ZovObject* obj);
    void OnObjectStartDrag(ZovObject* obj) { RemoveFromSpace(obj); }

    // Null for an object not in space.
    ZovPlaceColliderPart* PlaceOf(ZovObject* obj) const;

private:
    struct SpaceRecord {
        platform::Ref<ZovObject> m_obj;
        platform::Ref<ZovPlaceColliderPart> m_part;
    };

    platform::Ref<ZovGameController> m_gameController;
    // At most one entry per object, searched from the front.
    std::vector<SpaceRecord> m_placeMapping;
    platform::SystemRandom m_rand;
};
