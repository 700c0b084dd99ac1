/*
 * Lets the candy machine hold a stick still during a spin by switching its drag off and on. Game
 * start switches the drag on and resets the x and y scale of the parts, so a stick never begins
 * locked or squeezed.
 */
#include "props/food/zov_cotton_candy_stick.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovCottonCandyStick);

void ZovCottonCandyStick::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spawnPlace);
}

void ZovCottonCandyStick::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_draggable = node()->GetComponent<ZovDraggable>();
}

void ZovCottonCandyStick::OnStartGame() {
    ZovComponentActive::OnStartGame();
    EnableDrag(true);
    // A spin saved half way is undone.
    if (platform::Node* parts = node()->FindChild("Parts")) parts->SetLocalScale({1, 1, parts->localScale().z});
}

// Does nothing for a stick whose node has no ZovDraggable.
void ZovCottonCandyStick::EnableDrag(bool on) {
    if (ZovDraggable* drag = m_draggable.Get()) drag->SetIsActive(on);
}
