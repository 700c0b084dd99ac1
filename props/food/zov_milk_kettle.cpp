/*
 * Turns drag events on a pitcher into milking or pouring, chosen by the name of the part it meets.
 * At an animal the pitcher refills from it; at a machine the pitcher pours while the machine's own
 * timer runs. The machine is remembered in m_milkBottleMachine from the drag until StopPouring,
 * and UpdateComponent polls it in that time. Sounds, the pitcher and the machine each have to be
 * stopped separately.
 */
#include "props/food/zov_milk_kettle.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/food/zov_drink_refill_pitcher.h"
#include "props/food/zov_milk_bottle_machine.h"
#include "props/food/zov_milkable_animal.h"

namespace {

// Gives an empty string when there is no part, which matches neither part name, so the callers
// then do nothing.
std::string PartName(const ColliderTriggerData& data) {
    ZovUnmoveColliderPart* part = data.collidedPart2.Get();
    return part ? part->node()->name() : std::string();
}

// Walks from the touched part to its collider, to the owning object and to that object's
// component, giving null as soon as one link is missing.
template <class T>
T* OnPartOwner(const ColliderTriggerData& data) {
    ZovUnmoveColliderPart* part = data.collidedPart2.Get();
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    ZovObject* owner = collider ? collider->Owner() : nullptr;
    return owner ? owner->ComponentSystem().GetComponent<T>() : nullptr;
}

}  // namespace

QLLBY_REGISTER_COMPONENT(ZovMilkKettle);

void ZovMilkKettle::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_drinkID);
}

void ZovMilkKettle::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_drinkRefillPitcher = node()->GetComponent<ZovDrinkRefillPitcher>();
}

// The member is held as a plain Component, so it is cast back on each call. Null means the node
// has no pitcher, and the callers test for it.
ZovDrinkRefillPitcher* ZovMilkKettle::Pitcher() const {
    return dynamic_cast<ZovDrinkRefillPitcher*>(m_drinkRefillPitcher.Get());
}

ZovMilkBottleMachine* ZovMilkKettle::Machine() const { return m_milkBottleMachine.Get(); }

void ZovMilkKettle::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& data) {
    ZovDrinkRefillPitcher* pitcher = Pitcher();
    if (!pitcher) return;
    const std::string name = PartName(data);
    if (name.starts_with(kMachinePart)) {
        // Stored before the checks below, so leaving the part still reaches this machine through
        // StopPouring even if no milk flowed.
        m_milkBottleMachine = OnPartOwner<ZovMilkBottleMachine>(data);
        ZovMilkBottleMachine* machine = Machine();
        // An empty kettle or an already charged machine starts nothing. The qualified call asks
        // ZovDrinkBase's own version, whatever the pitcher class defines under that name.
        if (pitcher->ZovDrinkBase::IsEmpty() || !machine || machine->CanPour()) return;
        pitcher->SetPouring(true);
        machine->FillMilk();
        return;
    }
    if (name != kAnimalPart) return;
    ZovMilkableAnimal* animal = OnPartOwner<ZovMilkableAnimal>(data);
    if (!animal || pitcher->ZovDrinkBase::IsFull()) return;
    // The kettle takes over the drink of the animal it was last filled at.
    m_drinkID = animal->m_drinkID;
    animal->StartMilking();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("pour", Owner() ? Owner()->node() : node(), 1);
    pitcher->SetRefilling(static_cast<ZovDrinkBase*>(animal), true);
}

void ZovMilkKettle::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& data) {
    const std::string name = PartName(data);
    if (name.starts_with(kMachinePart)) return StopPouring();
    if (!name.starts_with(kAnimalPart)) return;
    ZovMilkableAnimal* animal = OnPartOwner<ZovMilkableAnimal>(data);
    if (!animal) return;
    animal->StopMilking();
    StopPourSound();
    if (ZovDrinkRefillPitcher* pitcher = Pitcher()) pitcher->Refilling(false);
}

void ZovMilkKettle::OnEndDrag() { StopPouring(); }

void ZovMilkKettle::StopPouring() {
    if (ZovDrinkRefillPitcher* pitcher = Pitcher()) pitcher->SetPouring(false);
    if (ZovMilkBottleMachine* machine = Machine()) machine->StopFillMilk();
    // Forgetting the machine makes UpdateComponent return early until the next drag onto one.
    m_milkBottleMachine = nullptr;
}

// Stops the sound by name and node, so both must match those used in OnDragged, including the
// fallback to this node when there is no owner.
void ZovMilkKettle::StopPourSound() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName("pour", Owner() ? Owner()->node() : node(), false, 1);
}

// Ends a pour from either side. If the kettle is empty, only the machine's fill is stopped, and
// its timer keeps the progress for the next kettle load. If the machine has become charged,
// CanPour turns true and both sides are stopped here, because the machine does not notify the
// kettle.
void ZovMilkKettle::UpdateComponent(float) {
    ZovDrinkRefillPitcher* pitcher = Pitcher();
    ZovMilkBottleMachine* machine = Machine();
    if (!machine || !pitcher) return;
    // Before the pouring check: running dry has already stopped the pour.
    if (pitcher->ZovDrinkBase::IsEmpty() && machine->IsFilling()) return machine->StopFillMilk();
    if (!pitcher->IsPouring() || !machine->CanPour()) return;
    StopPourSound();
    machine->StopFillMilk();
    pitcher->SetPouring(false);
}
