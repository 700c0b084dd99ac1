/*
 * Takes foods from a tray through a cooking place and onto a moving belt. Submitted foods wait on
 * the tray until OnTap starts their slides; when a slide is done, DelayToRemoveBazier cooks the
 * food in place or swaps it for its result and queues it. UpdateComponent advances the slides,
 * releases the front of the queue once the belt's left end has room, and carries the riders. The
 * lists hold Refs that can turn null, so they are checked on use, and InitInitialObject fills them
 * from the node tree when the game starts.
 */
#include "props/food/zov_food_conveyer.h"

#include <algorithm>
#include <limits>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/i_gravityable.h"
#include "props/food/food_machine_lookup.h"
#include "props/food/hand_out.h"
#include "props/food/zov_cook_food.h"

QLLBY_REGISTER_COMPONENT(ZovFoodConveyer);

namespace {
using food_machine::MovedObject;
ZovCookFood* FoodOf(ZovObject* obj) { return obj ? obj->ComponentSystem().GetComponent<ZovCookFood>() : nullptr; }
}  // namespace

ZovFoodConveyer::ZovFoodConveyer() = default;
ZovFoodConveyer::~ZovFoodConveyer() = default;

void ZovFoodConveyer::Describe(platform::Fields& f) {
    ZovCooker::Describe(f);
    QLLBY_FIELDS(f, m_dropPlace, m_cookPlace, m_conveyerSurface, m_conveyers);
}

void ZovFoodConveyer::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitCooker(sceneController);
    // The sound goes by the owner's name, or by the node's when there is no owner.
    m_belt.InitSound(Owner() ? Owner()->name() : node()->name());
    m_belt.SetFrames(m_conveyers);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovFoodConveyer::OnStartGame() {
    ZovComponentActive::OnStartGame();
    // Fills the lists before the tween starts, because its callback looks at the tray to decide
    // whether to blink.
    InitInitialObject();
    SetSmokeActive(true);
    ZovObject* owner = Owner();
    if (owner) {
        // The callback keeps a Ref instead of a bare this, so it does nothing if the conveyer is
        // gone when it runs.
        platform::Ref<ZovFoodConveyer> self(this);
        owner->Tweener().PlayTween(kInitTween, [self] {
            ZovFoodConveyer* conveyer = self.Get();
            if (conveyer && !conveyer->m_preparedCookObject.empty())
                if (ZovObject* o = conveyer->Owner()) o->Tweener().PlayTween(kBlinkTween, {});
        });
    }
    m_belt.PlaySound(m_sfxManager.Get(), owner ? owner->node() : node());
}

// Takes foods alone, and just while the tray has room: with four on it a fifth may stick, with
// five the next is refused.
bool ZovFoodConveyer::IsValidStickingObj(ZovObject* obj) {
    return m_preparedCookObject.size() < kMaxCookedAtOnce && FoodOf(obj);
}

void ZovFoodConveyer::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    ZovObject* obj = MovedObject(data);
    // A food submitted twice is listed once, so it can't use up two of the tray's places.
    if (!obj || ConveyorBelt::Holds(m_preparedCookObject, obj)) return;
    m_preparedCookObject.emplace_back(obj);
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween(kBlinkTween, {});
}

void ZovFoodConveyer::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    ConveyorBelt::Remove(m_preparedCookObject, MovedObject(data));
    ZovObject* owner = Owner();
    // The blinking goes on while other foods remain; the idle tween returns when the tray is
    // empty.
    if (!m_preparedCookObject.empty() || !owner) return;
    owner->Tweener().StopTween(kBlinkTween);
    owner->Tweener().PlayTween(kInitTween, {});
}

// Picks the foods by their node's parent, so toppings attached to a food are not slid on their
// own. DropObjectToCook records a move without reparenting, which leaves the owner's children as
// they are during the loop; the change of parent comes later, in DelayToRemoveBazier.
void ZovFoodConveyer::OnTap(platform::Collider2D*) {
    platform::Node* tray = m_dropPlace.Get();
    ZovObject* owner = Owner();
    if (!tray || !owner) return;
    owner->Tweener().StopTween(kBlinkTween);
    owner->Tweener().PlayTween(kInitTween, {});
    m_canCook = true;
    for (ZovObject* child : owner->Parenting().Childs())
        if (child->node()->parent() == tray) DropObjectToCook(child);
    // The tray list decides just whether the press is heard; a tap on an empty tray is silent.
    if (!m_preparedCookObject.empty())
        if (SfxManager* sfx = m_sfxManager.Get()) {
            sfx->PlaySound("button", nullptr, 1);
            sfx->PlaySound("machine_press", nullptr, 1);
        }
    // Emptied at once, so the tray takes new foods while the earlier ones are still sliding.
    m_preparedCookObject.clear();
}

void ZovFoodConveyer::DropObjectToCook(ZovObject* obj) {
    ZovCookFood* food = FoodOf(obj);
    platform::Node* cookPlace = m_cookPlace.Get();
    platform::Node* parent = obj ? obj->node()->parent() : nullptr;
    // A food that already has a move is left alone, so a second tap during the slide doesn't start
    // it over.
    if (!food || !cookPlace || !parent || m_dropedObject.contains(platform::Ref<ZovCookFood>(food))) return;
    const platform::Vector3 p = obj->node()->localPosition();
    // The cook place is brought into the space of the food's parent, since OnLerp writes local
    // positions; a world point here would send the food astray under a moved or scaled parent.
    const platform::Vector3 q3 = parent->InverseTransformPoint(cookPlace->position());
    const platform::Vector2 q{q3.x, q3.y};
    auto move = std::make_unique<BazierMovement>(platform::Vector2{p.x, p.y}, q, std::vector<platform::Vector2>{q});
    platform::Ref<ZovObject> target(obj);
    move->OnLerp = [target](platform::Vector2 at) {
        // The slide sets x and y and keeps the food's current z, so its depth is unchanged.
        if (ZovObject* o = target.Get()) o->node()->SetLocalPosition({at.x, at.y, o->node()->localPosition().z});
    };
    platform::Ref<ZovFoodConveyer> self(this);
    platform::Ref<ZovCookFood> key(food);
    move->OnDone = [self, key] {
        if (ZovFoodConveyer* c = self.Get()) c->StartRoutine(c->DelayToRemoveBazier(key, false));
    };
    // The map owns the move, which lives until DelayToRemoveBazier erases the entry.
    m_dropedObject[key] = std::move(move);
}

// Finishes the cooking of a food, or of a topping when isChild is true. A topping goes through the
// same steps but is neither moved to the cook place nor queued, because it travels with the food
// that holds it.
platform::Routine ZovFoodConveyer::DelayToRemoveBazier(platform::Ref<ZovCookFood> foodRef, bool isChild) {
    ZovCookFood* food = foodRef.Get();
    if (!food) co_return;
    const CookedResult* result = nullptr;
    // The first result for this cooker's type wins, even if a later entry names the same type.
    for (const CookedResult& r : food->m_results)
        if (r.m_cookWith == m_type) {
            result = &r;
            break;
        }
    // Copied as a string because result points into the food, which may be gone after the wait.
    const std::string resultPath = result ? result->m_templatePath : std::string();
    // Without a result the food stays itself, so its toppings are cooked one by one, and theirs in
    // turn. A food with a result is replaced as a whole and its toppings start no routine.
    if (!result)
        if (ZovObject* obj = food->Owner())
            for (ZovObject* child : obj->Parenting().Childs())
                if (ZovCookFood* topping = FoodOf(child)) StartRoutine(DelayToRemoveBazier(topping, true));
    // The wait keeps the erase below out of the move's own OnDone, which started this routine;
    // erasing there would destroy the callback while it runs.
    co_await platform::NextFrame{};
    m_dropedObject.erase(foodRef);
    // Fetched again, since the food may have been destroyed during the wait.
    food = foodRef.Get();
    ZovObject* obj = food ? food->Owner() : nullptr;
    ZovGameController* game = GameController();
    if (!obj || !game) co_return;
    ZovLayerController* layers = food_machine::Layers(game);
    if (!isChild && layers) layers->ChangeParent(obj, Owner(), m_cookPlace.Get(), 0, "", false);
    // An empty path means there is nothing to swap in: the food itself is cooked and queued.
    if (resultPath.empty()) {
        food->Cook(m_type, this);
        if (!isChild && !ConveyorBelt::Holds(m_queueObject, obj)) m_queueObject.emplace_back(obj);
        co_return;
    }
    ZovRuntimeObjectCreator* creator = food_machine::Creator(game);
    if (!creator) co_return;
    const platform::Vector3 at = obj->node()->localPosition();
    platform::Ref<ZovFoodConveyer> self(this);
    platform::Ref<ZovObject> raw(obj);
    // Creation finishes through a callback, so the conveyer and the raw food are held as Refs and
    // checked again there.
    creator->CreatePendingZovObject(resultPath, nullptr, {at.x, at.y}, "", false, false,
                                    [self, raw, isChild](ZovObject* made) {
                                        ZovFoodConveyer* conveyer = self.Get();
                                        ZovObject* eaten = raw.Get();
                                        ZovGameController* g = conveyer ? conveyer->GameController() : nullptr;
                                        if (!made || !eaten || !g) return;
                                        // The new object takes the raw food's parent, so a cooked
                                        // topping lands on the same food as before. This must
                                        // precede Trash, while the raw food still has its place in
                                        // the tree.
                                        if (ZovLayerController* l = food_machine::Layers(g))
                                            l->ChangeParent(made, conveyer->Owner(), eaten->node()->parent(), 0, "",
                                                            true);
                                        made->node()->SetLocalPosition({0, 0, made->node()->localPosition().z});
                                        eaten->PuffInto.push_back(made->name());
                                        food_machine::Trash(g, eaten);
                                        hand_out::Sparkle(g, made);
                                        if (!isChild && !ConveyorBelt::Holds(conveyer->m_queueObject, made))
                                            conveyer->m_queueObject.emplace_back(made);
                                    });
}

void ZovFoodConveyer::UpdateComponent(float dt) {
    // The keys are copied and each is looked up again, so a move added or erased by a callback
    // during the update can't break the loop.
    std::vector<platform::Ref<ZovCookFood>> sliding;
    for (const auto& [food, move] : m_dropedObject) sliding.push_back(food);
    for (const auto& food : sliding)
        if (auto found = m_dropedObject.find(food); found != m_dropedObject.end())
            found->second->UpdateBazierMovement(dt);
    ZovObject* owner = Owner();
    // Drops queued foods that are gone or no longer under the owner, such as one taken away while
    // waiting. It runs before InQueueCheck so that the front of the queue is a live object.
    std::erase_if(m_queueObject, [owner](const auto& r) { return !r || !owner || !r->node()->IsChildOf(owner->node()); });
    InQueueCheck();
    m_belt.Carry(m_onSurfaceObject, dt, ConveyorBelt::Width(m_conveyerSurface.Get()) * 0.5f);
    m_belt.AdvanceFrames(dt);
}

// Gives 0 for null or for an object without part data, which then takes no room in the gap check.
float ZovFoodConveyer::HalfWidth(ZovObject* obj) {
    return obj && obj->Parts().Data ? obj->Parts().Data->m_halfSize.x : 0.0f;
}

void ZovFoodConveyer::InQueueCheck() {
    if (m_queueObject.empty()) return;
    const float halfBelt = ConveyorBelt::Width(m_conveyerSurface.Get()) * 0.5f;
    ZovObject* nearest = nullptr;
    float d = std::numeric_limits<float>::max();
    for (const auto& rider : m_onSurfaceObject)
        if (ZovObject* obj = rider.Get(); obj && halfBelt + obj->node()->localPosition().x < d) {
            d = halfBelt + obj->node()->localPosition().x;
            nearest = obj;
        }
    if (nearest && d < HalfWidth(nearest)) return;
    if (nearest && d < HalfWidth(nearest) + HalfWidth(m_queueObject.front().Get())) return;
    PutToConveyer(m_queueObject.front().Get());
}

void ZovFoodConveyer::PutToConveyer(ZovObject* obj) {
    // Leaves the queue first, so the same food isn't offered again on the next update.
    ConveyorBelt::Remove(m_queueObject, obj);
    ZovSurfacePart* belt = m_conveyerSurface.Get();
    if (!obj || !belt) return;
    hand_out::ToSurface(GameController(), obj, belt);
    // Read after the hand-over, which may change the position; y and z are kept and x is set to
    // the left end, -2 for a belt 4 wide.
    platform::Vector3 p = obj->node()->localPosition();
    p.x = -ConveyorBelt::Width(belt) * 0.5f;
    obj->node()->SetLocalPosition(p);
    // Guards against a second entry if OnObjectLanded already listed the food during the
    // hand-over.
    if (!ConveyorBelt::Holds(m_onSurfaceObject, obj)) m_onSurfaceObject.emplace_back(obj);
}

// Objects dropped straight on the belt join the riders here, without passing the tray or the
// queue.
void ZovFoodConveyer::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    if (obj && !ConveyorBelt::Holds(m_onSurfaceObject, obj)) m_onSurfaceObject.emplace_back(obj);
}

void ZovFoodConveyer::OnObjectRemoved(IGravityable* removedObj) {
    ConveyorBelt::Remove(m_onSurfaceObject, removedObj ? removedObj->Owner() : nullptr);
}

bool ZovFoodConveyer::IsValidFallingObj(ZovObject* fallingObj) {
    return ConveyorBelt::CarriesFood(GameController(), fallingObj);
}

// Sorts the owner's children by parent node into tray, belt and queue; children under other nodes
// are ignored. A food found at the cook place counts as done and is queued without being cooked
// again.
void ZovFoodConveyer::InitInitialObject() {
    ZovObject* owner = Owner();
    ZovSurfacePart* belt = m_conveyerSurface.Get();
    if (!owner) return;
    for (ZovObject* child : owner->Parenting().Childs()) {
        platform::Node* parent = child->node()->parent();
        if (parent && parent == m_dropPlace.Get()) {
            child->node()->SetLocalPosition({0, 0, child->node()->localPosition().z});
            if (!ConveyorBelt::Holds(m_preparedCookObject, child)) m_preparedCookObject.emplace_back(child);
        } else if (belt && parent == belt->node()) {
            if (!ConveyorBelt::Holds(m_onSurfaceObject, child)) m_onSurfaceObject.emplace_back(child);
        } else if (parent && parent == m_cookPlace.Get()) {
            if (!ConveyorBelt::Holds(m_queueObject, child)) m_queueObject.emplace_back(child);
        }
    }
}
