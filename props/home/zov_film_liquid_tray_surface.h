#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_base.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

class ZovFilmLiquidTray;

// The floor of a developer tray: a printed sheet laid in a finished tray develops.
class ZovFilmLiquidTraySurface : public ZovComponentBase, public ISurfaceColliderTrigger {
    QLLBY_COMPONENT(ZovFilmLiquidTraySurface)

public:
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;

    // Every sheet lying in the tray, depth first.
    void AddAllPhotoStage();
    ZovFilmLiquidTray* LiquidTray() const { return m_liquidTray.Get(); }

private:
    platform::Ref<ZovFilmLiquidTray> m_liquidTray;
};
