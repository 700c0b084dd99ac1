#pragma once
#include <functional>
#include <memory>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "tween/easing/bazier_movement.h"

class SfxManager;
class ZovComponentActive;
class ZovObject;
struct ColliderTriggerData;

// How a machine swallows what is dropped into it: the item sticks freely into the place it was
// dropped on, hops up and drops into the place's origin along a 0.4 s curve while it shrinks away.
// One curve per machine: a later item takes the curve over and the earlier one stays where it is.
class TakeIn {
public:
    static constexpr float kShrinkTime = 0.3f;
    static constexpr float kShrinkDelay = 0.2f;
    static constexpr const char* kShrinkTween = "tw_destroy_scale_down";
    static constexpr const char* kSwallowSfx = "garbage";
    static constexpr const char* kStickEvent = "halo";

    // "garbage" at the machine, the stick, then the motion from the next frame; with
    // garbageAtCurve "garbage" again as the curve starts. onDone gets the item (null when it is
    // gone meanwhile) once the curve has ended.
    void Start(ZovComponentActive& machine, ZovObject* item, const ColliderTriggerData& data, SfxManager* sfx,
               bool garbageAtCurve, std::function<void(ZovObject*)> onDone);
    void Update(float dt);
    // Forgets the running curve; its item is never completed.
    void Drop() { m_bazierMovement.reset(); }
    bool Running() const { return m_bazierMovement != nullptr; }

    // The object whose moving part a place callback reports, or null.
    static ZovObject* Item(const ColliderTriggerData& data);

private:
    platform::Routine Motion(platform::Ref<ZovObject> item, platform::Ref<ZovComponentActive> machine,
                             platform::Ref<SfxManager> sfx, bool garbageAtCurve, std::function<void(ZovObject*)> onDone);

    std::unique_ptr<BazierMovement> m_bazierMovement;
};
