/*
 * Declares the cutter, which keeps no state of its own about a cut: the ticket calls
 * OnTicketStartEnter when its slide begins and OnTicketEnterDone when it ends, in that order.
 */
#pragma once
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_base.h"

namespace platform {
class SpriteMask;
}
class SfxManager;
class ZovGameController;
class ZovObject;
class ZovPlaceColliderPart;

// Swallows a stamped ticket and drops its torn half.
class ZovAirportTicketCutterMachine : public ZovComponentBase {
    QLLBY_COMPONENT(ZovAirportTicketCutterMachine)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnTicketStartEnter();
    // Disposes of `ticket`, so the caller should be finished with it.
    void OnTicketEnterDone(ZovObject* ticket);

    platform::Ref<platform::SpriteMask> m_mask1;
    // Below "Templates/Objects/".
    std::string m_halfTicket;
    // Where the half ticket is created.
    platform::Ref<ZovPlaceColliderPart> m_placeColiderPart;

private:
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
};
