/*
 * Declares the link between one gun, its targets and the two limit nodes; its three handlers are
 * called by listeners on the gun and the targets.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/zov_component_active.h"

class ZovFrogGun;
class ZovFrogTarget;

// Links the gallery's frog and targets and keeps both between its two limits.
class ZovFrogMachine : public ZovComponentActive {
    QLLBY_COMPONENT(ZovFrogMachine)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnGunMove(platform::Vector2 position);
    void OnCheckHitBox(platform::Vector2 position);
    void OnTargetMove(ZovFrogTarget* target, int direction);

    platform::Ref<ZovFrogGun> m_frogGun;
    // Only the local x of a limit counts, and a null limit leaves that side unbounded.
    platform::Ref<platform::Node> m_leftLimit;
    platform::Ref<platform::Node> m_rightLimit;
    std::vector<platform::Ref<ZovFrogTarget>> m_availableTarget;
};
