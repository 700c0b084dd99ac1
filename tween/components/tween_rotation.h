/*
 * Adds a list of rotation steps to the shared tween component and builds a CTweenRotation from it;
 * Setup, Play, Stop and the updates come from TweenComponent.
 */
#pragma once
#include <memory>
#include <vector>

#include "tween/typed/c_tween_rotation.h"
#include "tween/typed/rotation_data.h"
#include "tween/components/tween_component.h"

// Turns the tween object's z angle through authored steps.
class TweenRotation : public TweenComponent<CTweenRotation> {
    QLLBY_COMPONENT(TweenRotation)

public:
    void Describe(platform::Fields& f) override;

    std::vector<RotationData> m_rotationData;

protected:
    std::unique_ptr<CTweenRotation> Build(platform::Node* tweenObject) const override;
};
