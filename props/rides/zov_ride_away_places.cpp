/*
 * Moves a vehicle between its original place and a background one through the game's layer
 * controller. Each place is a pair, an object and a node, and MoveTo picks both halves by the same
 * flag.
 */
#include "props/rides/zov_ride_away_places.h"

#include "platform/core/node.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/layers/zov_layer_controller.h"

void ZovRideAwayPlaces::Describe(platform::Fields& f) {
    platform::Behaviour::Describe(f);
    QLLBY_FIELDS(f, m_objectOriginalPlace, m_transformOriginalPlace, m_objectBackgroundPlace, m_transformBackgroundPlace);
}

platform::Node* ZovRideAwayPlaces::GameplayGroup(const ZovGameController* game) {
    platform::Node* content = game ? game->ObjectsRoot() : nullptr;
    return content ? content->Find("GameplayGroup") : nullptr;
}

// Does nothing without a layer controller, a vehicle or the chosen node. The object half is not
// checked, so a null one is passed on to ChangeParent.
void ZovRideAwayPlaces::MoveTo(ZovGameController* game, ZovObject* vehicle, bool background) const {
    auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    platform::Node* place = background ? m_transformBackgroundPlace.Get() : m_transformOriginalPlace.Get();
    if (!layers || !vehicle || !place) return;
    layers->ChangeParent(vehicle, background ? m_objectBackgroundPlace.Get() : m_objectOriginalPlace.Get(), place, 0,
                         "first", false);
}
