/*
 * Declares a stick that offers a place to build candy on and a switch for its own dragging, both
 * of which the candy machine uses.
 */
#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

class ZovDraggable;
class ZovUnmoveColliderPart;

// The stick the candy machine spins the candy onto.
class ZovCottonCandyStick : public ZovComponentActive {
    QLLBY_COMPONENT(ZovCottonCandyStick)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void EnableDrag(bool on);

    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;

private:
    platform::Ref<ZovDraggable> m_draggable;
};
