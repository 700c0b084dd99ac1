#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

namespace platform {
class Collider2D;
class Node;
class ParticleSystem;
class Template;
}  // namespace platform
class SfxManager;
class ZovUnmoveColliderPart;

// A toothbrush that sounds and foams while it is held in a character's mouth; the bubbles are
// copies of one template, simulated in the space of the place they foam in.
class ZovToothbrush : public ZovComponentActive,
                      public IUpdateableComponent,
                      public IMoveColliderTrigger,
                      public IEndDragListener {
    QLLBY_COMPONENT(ZovToothbrush)

public:
    static constexpr const char* kPlace = "MouthEat";
    static constexpr const char* kBubbleName = "Bubble_clone";
    static constexpr float kFirstSfxDelay = 0.01f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    virtual bool ColliderCheck(const ColliderTriggerData& colliderData) const;
    virtual void PlaySfx();
    virtual void SetTimer();
    // A brush let go in the mouth stops there too.
    void OnEndDrag() override;

    void BubbleStopped(platform::Node* node);
    bool IsColliding() const { return m_isColliding; }
    bool HasBubbleTemplate() const { return m_bubble != nullptr; }
    const std::map<platform::Collider2D*, std::vector<platform::Ref<platform::ParticleSystem>>>& CloneBubbles() const {
        return m_cloneBubbles;
    }

    std::string m_bubblePath;
    platform::Ref<platform::Node> m_bubblePosition;

protected:
    // The touched place part is the one named so.
    static bool TouchesPart(const ColliderTriggerData& colliderData, const char* name);

    platform::Ref<SfxManager> m_sfxManager;
    std::optional<Timer> m_sfxTimer;

private:
    void AddCloneBubbles(ZovUnmoveColliderPart* placePart);
    void RemoveCloneBubbles(platform::Collider2D* collider);

    std::shared_ptr<platform::Template> m_bubble;
    std::map<platform::Collider2D*, std::vector<platform::Ref<platform::ParticleSystem>>> m_cloneBubbles;
    bool m_isColliding = false;
};
