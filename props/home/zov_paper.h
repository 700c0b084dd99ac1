#pragma once
#include <memory>

#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_sticked_done_listener.h"
#include "tween/easing/interpolation_vec2.h"

// A plain sheet of paper; put into a shredder it slides down into the mouth and is shredded.
class ZovPaper : public ZovComponentActive, public IUpdateableComponent, public IStickedDoneListener {
    QLLBY_COMPONENT(ZovPaper)

public:
    static constexpr const char* kShredderPlace = "ShredderPlacePart";
    static constexpr float kShredTime = 1.0f;

    void Describe(platform::Fields& f) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnSticked(ZovPlaceColliderPart* placeColliderPart) override;
    bool IsShredding() const { return m_mover != nullptr; }

private:
    std::unique_ptr<InterpolationVec2> m_mover;
};
