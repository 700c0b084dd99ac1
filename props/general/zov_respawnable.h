/*
 * Combines respawn settings, a start state and a flag that tells whether the object has respawned.
 * The start state is filled by InitComponent and read through the Origin getters, which give zeros
 * and nulls before that. Respawn leaves the flag alone, so callers set it themselves through
 * SetHasRespawned.
 */
#pragma once
#include <string>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/zov_component_base.h"
#include "props/general/i_respawnable.h"
#include "tween/chain/tween_handle.h"

// An object that records where it started, and comes back along its respawn tween when one is
// set.
class ZovRespawnable : public ZovComponentBase, public IRespawnable {
    QLLBY_COMPONENT(ZovRespawnable)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    bool HasRespawned() const override { return m_hasRespawned; }
    void SetHasRespawned(bool value) override { m_hasRespawned = value; }
    bool Respawn(float dt) override;

    platform::Vector2 OriginPos() const { return m_originPos; }
    float OriginRotation() const { return m_originRotation; }
    // The parent in the node tree, recorded separately from OriginParent, which is the parent
    // object kept by the owner's Parenting().
    platform::Node* OriginTransformParent() const { return m_originTrasformParent.Get(); }
    ZovObject* OriginParent() const { return m_originParent.Get(); }

    float m_respawnTime = 0;
    bool m_hasRespawnPos = false;
    platform::Vector2 m_respawnPos{0, 0};
    bool m_hasRespawnTween = false;
    std::string m_respawnTweenId;

private:
    TweenHandle m_tween;
    // Taken from the node's position() with z dropped, whereas the rotation below is the local
    // one.
    platform::Vector2 m_originPos{0, 0};
    float m_originRotation = 0;
    platform::Ref<ZovObject> m_originParent;
    platform::Ref<platform::Node> m_originTrasformParent;
    bool m_hasRespawned = false;
};
