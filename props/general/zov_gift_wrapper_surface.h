#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_other_start_drag_listener.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

class ZovGameController;
class ZovUnmoveColliderPart;
class ZovWrapableGift;
class ZovWrapperGift;

// A present and a paper laid on the wrapper become a gift box holding the present; the paper is
// used up.
class ZovGiftWrapperSurface : public ZovComponentActive, public ISurfaceColliderTrigger, public IOtherStartDragListener {
    QLLBY_COMPONENT(ZovGiftWrapperSurface)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnOtherObjectDrag(ZovObject* draggedObj) override;

    void DoCheck();
    size_t ContentCount() const { return m_giftContentOnSurface.size(); }
    size_t PaperCount() const { return m_giftWrapperOnSurface.size(); }

    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;

private:
    // The box is built after the frame's updates; the wrapping finishes then.
    void SpawnObject(const std::string& path, platform::Ref<ZovWrapableGift> content, platform::Ref<ZovWrapperGift> paper);
    void DestroyComposition(ZovWrapableGift* content, ZovWrapperGift* paper, ZovObject* box);

    platform::Ref<ZovGameController> m_gameController;
    std::vector<platform::Ref<ZovWrapableGift>> m_giftContentOnSurface;
    std::vector<platform::Ref<ZovWrapperGift>> m_giftWrapperOnSurface;
    bool m_isSpawning = false;
};
