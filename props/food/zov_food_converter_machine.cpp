/*
 * Takes in food of one material and turns it into a product. Submitted items are counted, animated
 * inwards by m_takeIn and trashed in Completed, which starts the work tween once enough have gone
 * in. The end of that tween spawns the product on the next frame and resets the count. A positive
 * m_numberItem sets the batch size; at zero or below nothing is counted and each finished item
 * passes the check. The running count is saved, and OnStartGame finishes a batch that was already
 * full.
 */
#include "props/food/zov_food_converter_machine.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/stick/i_stickable.h"
#include "props/food/hand_out.h"
#include "props/food/machine_product.h"
#include "props/food/zov_food_material.h"

QLLBY_REGISTER_COMPONENT(ZovFoodConverterMachine);

void ZovFoodConverterMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_materialID, m_numberItem, m_producePath, m_spawnSurface);
}

void ZovFoodConverterMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovFoodConverterMachine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    InitialFoodCheck();
}

bool ZovFoodConverterMachine::HasFoodEntry(ZovObject* obj) const {
    // An object with no ZovFoodMaterial, or one without an entry for m_materialID, is refused, as
    // is null.
    const auto* material = obj ? obj->ComponentSystem().GetComponent<ZovFoodMaterial>() : nullptr;
    return material && material->GetMaterial(m_materialID);
}

bool ZovFoodConverterMachine::Entering(const ZovObject* obj) const {
    return std::any_of(m_enteringMaterial.begin(), m_enteringMaterial.end(),
                       [&](const platform::Ref<ZovObject>& r) { return r.Get() == obj; });
}

bool ZovFoodConverterMachine::IsValidStickingObj(ZovObject* obj) {
    // The count is reset only after the work tween, so a full machine refuses more food until
    // then. With a batch size of 3, a fourth item is turned away while the first three are
    // processed.
    if (m_numberItem > 0 && m_currentItem >= m_numberItem) return false;
    // Only what can stick is taken in, counted and settled at a save.
    if (!obj || !obj->ComponentSystem().GetComponent<IStickable>()) return false;
    return HasFoodEntry(obj);
}

bool ZovFoodConverterMachine::IsValidFallingObj(ZovObject* obj) {
    ZovGameController* game = GameController();
    auto* collision =
        game ? dynamic_cast<ICollisionController*>(game->GetController(ComponentControllerKind::Collision)) : nullptr;
    const ZovCommonObjectCollisionDataChecker* checker = collision ? collision->CommonObjectColDataChecker() : nullptr;
    // Without the collision controller's checker the type cannot be tested, so nothing is
    // accepted.
    if (!obj || !checker) return false;
    // An object may carry several move colliders; one whose type inherits from Food is enough.
    for (ZovMoveCollider* mover : obj->node()->GetComponents<ZovMoveCollider>())
        if (checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, ObjectType::Food)) return true;
    return false;
}

void ZovFoodConverterMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* item = TakeIn::Item(colliderData);
    if (!item) return;
    m_lastSubmitted = item;
    // Counting happens on entry rather than on arrival, so items still in flight already take up
    // places in the batch.
    if (m_numberItem > 0) ++m_currentItem;
    // The list tells a save which items are still on their way in.
    if (!Entering(item)) m_enteringMaterial.emplace_back(item);
    m_takeIn.Start(*this, item, colliderData, m_sfxManager.Get(), true, [this](ZovObject* p) { Completed(p); });
}

void ZovFoodConverterMachine::Completed(ZovObject* item) {
    // Refs that have died are swept out along with the finished item, so the list does not gather
    // empty entries.
    std::erase_if(m_enteringMaterial, [&](const platform::Ref<ZovObject>& r) { return !r || r.Get() == item; });
    // A save may have trashed it on the way; the batch goes on all the same.
    machine_product::Trash(GameController(), item);
    if (!ValidationCheck()) return;
    BeforeProcessCheck();
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kWorkSfx, owner ? owner->node() : nullptr);
    if (!owner) return;
    // The work tween may outlast the machine, so its callback holds a ref and looks the machine up
    // again before using it.
    platform::Ref<ZovFoodConverterMachine> self(this);
    owner->Tweener().PlayExistingTween(kWorkTween, [self] {
        ZovFoodConverterMachine* machine = self.Get();
        if (!machine) return;
        ZovObject* o = machine->Owner();
        if (SfxManager* sfx = machine->m_sfxManager.Get()) sfx->StopAudioByName(kWorkSfx, o ? o->node() : nullptr);
        machine->SpawnItem(true);
        machine->m_currentItem = 0;
    });
}

// With counting off, m_currentItem stays at 0 in normal play, so 0 >= 0 holds, or 0 against a
// negative size, and one item is a whole batch.
bool ZovFoodConverterMachine::ValidationCheck() const { return m_currentItem >= m_numberItem; }

// Covers a save made after the last item went in but before the work tween reset the count. The
// product then appears without the tween and without sparkles. The saved count has to be read
// before this runs.
void ZovFoodConverterMachine::InitialFoodCheck() {
    // With no counting there is never a batch left over to finish.
    if (m_numberItem <= 0 || m_currentItem < m_numberItem) return;
    SpawnItem(false);
    m_currentItem = 0;
}

void ZovFoodConverterMachine::SpawnItem(bool hasParticle) { Produce(m_producePath, hasParticle, {}); }

void ZovFoodConverterMachine::Produce(std::string path, bool hasParticle, std::function<void()> after) {
    // The path and callback are moved into the coroutine's own parameters, because it resumes
    // after the caller has returned and references to the caller's values would dangle.
    StartRoutine(ProduceNextFrame(std::move(path), hasParticle, std::move(after)));
}

platform::Routine ZovFoodConverterMachine::ProduceNextFrame(std::string path, bool hasParticle,
                                                            std::function<void()> after) {
    co_await platform::NextFrame{};
    ZovGameController* game = GameController();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    if (!creator) {
        // The callback also runs when no creator is available, so a caller waiting on it is not
        // left hanging.
        if (after) after();
        co_return;
    }
    platform::Ref<ZovFoodConverterMachine> self(this);
    creator->CreatePendingZovObject(path, m_spawnSurface.Get(), {0, 0}, "", false, false,
                                    [self, hasParticle, after](ZovObject* product) {
                                        ZovFoodConverterMachine* machine = self.Get();
                                        // If the machine is gone when the creation finishes, the
                                        // product is not placed and the callback is not run.
                                        if (!machine) return;
                                        // A creation that gave nothing has been logged by the creator.
                                        if (product) {
                                            ZovGameController* g = machine->GameController();
                                            hand_out::ToSurface(g, product, machine->m_spawnSurface.Get());
                                            if (hasParticle) hand_out::Sparkle(g, product);
                                        }
                                        // Runs with or without a product, so it signals that the
                                        // attempt is over, not that it succeeded.
                                        if (after) after();
                                    });
}

void ZovFoodConverterMachine::UpdateComponent(float dt) { m_takeIn.Update(dt); }

std::string ZovFoodConverterMachine::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData,
                                                   bool isEditorSave) {
    const std::string base = ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    // An editor save keeps the base record and leaves items in flight alone; the running count
    // belongs to a game save.
    if (isEditorSave) return base;
    // Items in flight were counted when they went in: they go now rather than be saved.
    for (const auto& item : m_enteringMaterial)
        machine_product::Trash(GameController(), item.Get());
    // This record replaces the base text instead of extending it. If two of three items were in,
    // it holds 2, and loading leaves one more to add.
    return platform::JsonRecord::ToJson(ZovFoodConverterMachineSaveModel{m_currentItem});
}

void ZovFoodConverterMachine::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    ZovFoodConverterMachineSaveModel model;
    const std::string source = saved_state::Source(*this);
    const auto read = platform::JsonRecord::FromJson(jsonData, model, source);
    // The model's m_numberItem carries the running count, not the batch size, which comes from
    // Describe. An empty record leaves the count as it is without a warning; other unreadable data
    // also leaves it, but is reported.
    if (read == platform::JsonRecord::ParseResult::Ok)
        m_currentItem = model.m_numberItem;
    else if (read != platform::JsonRecord::ParseResult::Empty)
        saved_state::WarnNotARecord(source);
}
