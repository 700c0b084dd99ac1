#pragma once
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "props/food/ice_cream_tray_item.h"

class ZovUnmoveColliderPart;

// Tubs of servings for the scoop; each serving stays visible in its tub until scooped.
class ZovIceCreamTray : public ZovComponentActive {
    QLLBY_COMPONENT(ZovIceCreamTray)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    // The first serving of the tub whose place is that part; none when it is empty or no tub's.
    ZovObject* Scoop(const ZovUnmoveColliderPart* part);

    std::vector<IceCreamTrayItem> m_items;
};
