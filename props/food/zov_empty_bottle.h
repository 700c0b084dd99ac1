#pragma once
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_start_drag_listener.h"

class ZovDrinkable;

// Marks a bottle that the bottling machine can label; picking it up lets go of any machine
// waiting for it to fill.
class ZovEmptyBottle : public ZovComponentActive, public IUpdateableComponent, public IStartDragListener {
    QLLBY_COMPONENT(ZovEmptyBottle)

public:
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    void OnStartDrag() override;

    ZovDrinkable* Drinkable() const;
    std::string DrinkID() const;
    bool GlassIsEmpty() const;
    void SetDragActive(bool statement);

private:
    platform::Ref<platform::Component> m_drinkable;
};
