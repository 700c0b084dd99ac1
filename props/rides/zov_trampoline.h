#pragma once
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_other_start_drag_listener.h"
#include "play/engine/input/i_tappable_disabler.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform
class CTweenChainer;
class SfxManager;
class ZovSurfacePart;

// A mat that bounces whatever lands on it, up and down, until that jumper is picked up. While it
// bounces, nothing on it can be tapped or used as a place.
class ZovTrampoline : public ZovComponentActive,
                      public IUpdateableComponent,
                      public ISurfaceColliderTrigger,
                      public IOtherStartDragListener,
                      public IUnmoveColliderDisabler,
                      public ITappableDisabler {
    QLLBY_COMPONENT(ZovTrampoline)

public:
    static constexpr float kJumpHeight = 2;
    static constexpr float kHalfJumpTime = 0.4f;
    static constexpr float kStompTime = 0.1f;

    ZovTrampoline();
    ~ZovTrampoline() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    // The mat is written at rest, so that a bounce under way does not raise its resting place; the
    // next frame's tween step puts it back.
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnOtherObjectDrag(ZovObject* dragged) override;

    void StartJump();
    void PlayTween(const char* name);

    ZovObject* Jumper() const { return m_stickedObj.Get(); }
    bool IsBouncing() const { return m_tweener != nullptr; }
    bool IsStomped() const { return m_stompedTimer > 0; }

    platform::Ref<platform::SpriteRenderer> m_renderer;
    std::shared_ptr<platform::Sprite> m_normal;
    std::shared_ptr<platform::Sprite> m_stomped;
    platform::Ref<ZovSurfacePart> m_surfacePart;

private:
    void ShowMat(const std::shared_ptr<platform::Sprite>& sprite);

    platform::Vector2 m_bottomPos;
    platform::Ref<ZovObject> m_stickedObj;
    std::unique_ptr<CTweenChainer> m_tweener;
    float m_stompedTimer = 0;
    platform::Ref<SfxManager> m_sfxManager;
};
