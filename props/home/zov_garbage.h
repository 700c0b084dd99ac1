/*
 * Declares a bin component that holds the resting pose of one node and replays a short tween pair
 * from it on every OnTrashed call.
 */
#pragma once
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/zov_component_base.h"
#include "play/physics/reactions/i_garbage_bin.h"

class SfxManager;

// A rubbish bin: it hops and squashes once each time something thrown into it is gone.
class ZovGarbage : public ZovComponentBase, public IGarbageBin {
    QLLBY_COMPONENT(ZovGarbage)

public:
    static constexpr const char* kTweenId = "tw_garbage";
    static constexpr float kHopHeight = 0.2f;
    static constexpr float kSquash = 0.2f;
    static constexpr float kStepTime = 0.2f;

    void Describe(platform::Fields&) override {}
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnTrashed() override;

    // Resting x and y of the part, read by InitComponent; the defaults stay when there is no owner
    // or part.
    platform::Vector2 m_defaultPos{0, 0};
    platform::Vector2 m_defaulScale{1, 1};

private:
    // Stays empty if init found no part, and OnTrashed then skips the pose reset.
    platform::Ref<platform::Node> m_part;
    platform::Ref<SfxManager> m_sfxManager;
};
