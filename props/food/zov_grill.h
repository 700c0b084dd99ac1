#pragma once
#include "props/food/zov_cooker.h"

// A grill: food and cookware landing on it take its heat; an always-hot grill smokes from the
// start.
class ZovGrill : public ZovCooker {
    QLLBY_COMPONENT(ZovGrill)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    bool CanCook() const override { return m_isAlwaysCanCook || m_canCook; }
    void OnObjectLanded(IGravityable* landed) override;

    bool m_isAlwaysCanCook = false;
};
