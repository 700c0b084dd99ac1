/*
 * Looks up the drinkable on its own node once at InitComponent and passes questions and drag
 * changes on to it, doing nothing when there is none.
 */
#include "props/food/zov_empty_bottle.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "props/food/zov_drinkable.h"

QLLBY_REGISTER_COMPONENT(ZovEmptyBottle);

void ZovEmptyBottle::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_drinkable = node()->GetComponent<ZovDrinkable>();
}

ZovDrinkable* ZovEmptyBottle::Drinkable() const { return dynamic_cast<ZovDrinkable*>(m_drinkable.Get()); }

std::string ZovEmptyBottle::DrinkID() const { return Drinkable() ? Drinkable()->m_drinkID : std::string(); }

// Without a drinkable the answer is false, so false does not prove that liquid is left.
bool ZovEmptyBottle::GlassIsEmpty() const { return Drinkable() && Drinkable()->IsEmpty(); }

void ZovEmptyBottle::SetDragActive(bool statement) {
    if (ZovDrinkable* d = Drinkable()) d->SetDragActive(statement);
}

void ZovEmptyBottle::OnStartDrag() {
    // Dropping the handler means a fill that ends after pickup notifies nobody.
    if (ZovDrinkable* d = Drinkable()) d->OnGlassFull = nullptr;
}
