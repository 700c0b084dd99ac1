#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

class ZovDestructionController;

// A lump of cement the cement truck pours; the wall spade scoops it up.
class ZovCement : public ZovComponentActive {
    QLLBY_COMPONENT(ZovCement)

public:
    static constexpr const char* kColliderPart = "CementColliderPart";

    void Describe(platform::Fields& f) override { ZovComponentActive::Describe(f); }
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    // Throws the lump away.
    void Trashing();

private:
    ZovDestructionController* m_destructionController = nullptr;
};
