#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

namespace platform {
class Node;
}  // namespace platform

// A flat balloon that carries its full balloon inside; filled, it gives way to the full one.
class ZovInflatableBallon : public ZovComponentActive {
    QLLBY_COMPONENT(ZovInflatableBallon)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    // Whether a full balloon was released (and this one thrown away).
    bool Inflate();

    ZovObject* FullBallon() const { return m_ballon.Get(); }

    platform::Ref<platform::Node> m_ballonParent;

private:
    platform::Ref<ZovObject> m_ballon;
    platform::Ref<ZovGameController> m_gameController;
};
