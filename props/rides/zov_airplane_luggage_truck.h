#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "props/rides/zov_airport_truck.h"

// One bag of the luggage truck and where it sat when the scene started.
struct OriginTransformData {
    platform::Ref<platform::Node> m_itemObject;
    platform::Vector2 m_originPos{0, 0};
    void Describe(platform::Fields& f);
    void Init();
    // Back at its origin, unturned, shown or hidden.
    void Reset(bool show);
};

// The luggage truck: it drives up to the plane, loads its bags through the plane's hatch and
// drives back, its bags back in their places.
class ZovAirplaneLuggageTruck : public ZovAirportTruck {
    QLLBY_COMPONENT(ZovAirplaneLuggageTruck)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartTask() override;
    void StartStoreLuggage();
    void DoneStoreLuggage();
    void ResetAllBagItems(bool show);

    std::vector<OriginTransformData> m_bagItems;
    platform::Ref<platform::Node> m_luggageGroup;

private:
    platform::Ref<platform::Node> m_luggageOriginParent;
    int m_luggageOriginSiblingIndex = 0;
    platform::Vector2 m_luggageOriginPos{0, 0};
};
