/*
 * Runs a machine that turns an empty bottle into a product. SetProp charges it with a colour, an
 * object path and a number of uses, and a bottle put in place is remembered in m_emptyMiracleSeed.
 * OnTap spends one use and plays the start tween, whose end starts Fill; Fill raises the level in
 * the bottle and calls Produce, which creates the product and trashes the bottle. m_inProgress
 * blocks further taps meanwhile. A run that was under way in a save is completed at game start.
 */
#include "props/nature/zov_miracle_seed_maker.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/general/witchcraft_material_data.h"
#include "props/nature/garden_lookup.h"
#include "props/nature/zov_empty_miracle_seed.h"
#include "props/nature/zov_miracle_seed_maker_material_place.h"

QLLBY_REGISTER_COMPONENT(ZovMiracleSeedMaker);

void ZovMiracleSeedMakerSaveModel::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_path, m_color, m_inProgress, m_produceLeft);
}

void ZovMiracleSeedMaker::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_materialReciever, m_bottlePlace, m_materialID);
}

void ZovMiracleSeedMaker::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Gives the hopper its link back to this machine; without it the hopper refuses every object.
    if (ZovMiracleSeedMakerMaterialPlace* place = m_materialReciever.Get()) place->Setup(this);
}

// Accepts null, so callers can pass on the result of garden::Dropped without checking it.
ZovEmptyMiracleSeed* ZovMiracleSeedMaker::BottleOf(ZovObject* object) {
    return object ? object->ComponentSystem().GetComponent<ZovEmptyMiracleSeed>() : nullptr;
}

// Picks up the first bottle found among the owner's children, so a machine that starts with a
// bottle can be tapped without a new drop.
void ZovMiracleSeedMaker::OnStartGame() {
    ZovObject* owner = Owner();
    if (!owner) return;
    for (ZovObject* child : owner->Parenting().Childs())
        if (ZovEmptyMiracleSeed* bottle = BottleOf(child)) {
            m_emptyMiracleSeed = bottle;
            break;
        }
    // A loaded run without its bottle is dropped, and its use is not given back, since the saved
    // count was already lowered at the tap.
    if (m_emptyMiracleSeed && m_loadedInProgress) StartRoutine(ProduceNextFrame());
    m_loadedInProgress = false;
}

platform::Routine ZovMiracleSeedMaker::ProduceNextFrame() {
    // Puts the creating and trashing off to the next frame, outside the OnStartGame call.
    co_await platform::NextFrame{};
    Produce(true);
}

// A new ingredient replaces the old charge and does not add to it: with 2 uses left, the count
// becomes 3, not 5.
void ZovMiracleSeedMaker::SetProp(const WitchcraftMaterialData& materialData) {
    m_color = materialData.m_color;
    m_currentPath = materialData.m_objectPath;
    m_produceLeft = m_maxProduction;
}

bool ZovMiracleSeedMaker::IsValidStickingObj(ZovObject* obj) {
    const ZovPlaceColliderPart* place = m_bottlePlace.Get();
    // The place must have no child nodes, so a second bottle cannot go in on top of the first.
    return BottleOf(obj) && place && place->node()->children().empty();
}

void ZovMiracleSeedMaker::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (ZovEmptyMiracleSeed* bottle = BottleOf(garden::Dropped(colliderData))) m_emptyMiracleSeed = bottle;
}

void ZovMiracleSeedMaker::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovEmptyMiracleSeed* bottle = BottleOf(garden::Dropped(colliderData));
    // Removing some other bottle must not clear the remembered one.
    if (bottle && bottle == m_emptyMiracleSeed.Get()) m_emptyMiracleSeed = nullptr;
}

void ZovMiracleSeedMaker::OnTap(platform::Collider2D*) {
    ZovEmptyMiracleSeed* bottle = m_emptyMiracleSeed.Get();
    // Every condition is tested before anything changes, so a refused tap costs no use.
    if (m_inProgress || !bottle || m_currentPath.empty() || m_produceLeft <= 0) return;
    --m_produceLeft;
    // The bottle has to stay put until Produce replaces it, so dragging is switched off for the
    // run.
    bottle->SetDraggableActive(false);
    // Set before the tween starts, so a second tap during the tween is refused as well.
    m_inProgress = true;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("drink_machine_lever", owner ? owner->node() : nullptr);
        sfx->PlaySound("drink_machine", owner ? owner->node() : nullptr);
    }
    if (!owner) return;
    // The tween may end after the machine is gone, so the callback goes through a Ref.
    platform::Ref<ZovMiracleSeedMaker> self(this);
    owner->Tweener().PlayTween("tw_start", [self] {
        if (ZovMiracleSeedMaker* maker = self.Get()) maker->StartRoutine(maker->Fill());
    });
}

platform::Routine ZovMiracleSeedMaker::Fill() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("pour", Owner() ? Owner()->node() : nullptr);
    co_await platform::NextFrame{};
    if (ZovEmptyMiracleSeed* bottle = m_emptyMiracleSeed.Get()) bottle->SetColor(m_color);
    float fraction = 0;
    while (fraction < 1) {
        // Adds this frame's share of m_fillTime: a frame of 0.15 s adds 0.1. The min makes the
        // last step land on exactly 1.
        fraction = std::min(1.0f, fraction + platform::Time::deltaTime() / m_fillTime);
        // Fetched anew each frame, because the bottle can vanish while the routine waits. The loop
        // then runs on without it, and Produce creates nothing.
        if (ZovEmptyMiracleSeed* bottle = m_emptyMiracleSeed.Get()) bottle->SetFill(fraction);
        co_await platform::NextFrame{};
    }
    Produce(false);
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween("tw_stop", {});
    // Opens the machine to taps again, but Produce has cleared the bottle, so a new one must be
    // put in first.
    m_inProgress = false;
}

// Swaps the bottle for the product. Fill passes false; the completion of a loaded run passes true,
// which turns off the creator's animation argument.
void ZovMiracleSeedMaker::Produce(bool skipAnimation) {
    ZovEmptyMiracleSeed* bottle = m_emptyMiracleSeed.Get();
    ZovObject* object = bottle ? bottle->Owner() : nullptr;
    // Let go before the bottle is trashed, so no later tap can work on it.
    m_emptyMiracleSeed = nullptr;
    if (!object) return;
    // Read while the bottle still sits there, so the product takes over the same place;
    // m_bottlePlace is the fallback when the bottle reports none.
    ZovUnmoveColliderPart* place = object->Parenting().GetUnmoveColliderPart();
    if (ZovRuntimeObjectCreator* creator = garden::Creator(GameController()))
        creator->CreatePendingZovObject(m_currentPath, place ? place : m_bottlePlace.Get(), {0, 0}, "", !skipAnimation,
                                        false);
    garden::Trash(GameController(), object);
}

std::string ZovMiracleSeedMaker::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    // Editor saves carry no play state; only a game save writes the record below.
    if (isEditorSave) return "";
    std::string color = "#";  // appended: GCC 12 at -O3 warns falsely on "#" + text
    color += platform::TextFormat::ToHtmlStringRGBA(m_color);
    return platform::JsonRecord::ToJson(
        ZovMiracleSeedMakerSaveModel{m_currentPath, std::move(color), m_inProgress ? 1 : 0, m_produceLeft});
}

void ZovMiracleSeedMaker::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    ZovMiracleSeedMakerSaveModel model;
    const std::string source = saved_state::Source(*this);
    const auto read = platform::JsonRecord::FromJson(jsonData, model, source);
    if (read != platform::JsonRecord::ParseResult::Ok) {
        // An empty record is accepted silently, while other failures give a warning. In both cases
        // the fields keep the values they had.
        if (read != platform::JsonRecord::ParseResult::Empty) saved_state::WarnNotARecord(source);
        return;
    }
    m_currentPath = model.m_path;
    platform::TextFormat::TryParseHtmlColor(model.m_color, m_color);
    m_produceLeft = model.m_produceLeft;
    // Resolved at game start by making the product at once.
    m_loadedInProgress = model.m_inProgress == 1;
    // No Fill runs after a load that could clear this flag; left on, it would block every later
    // tap.
    m_inProgress = false;
}
