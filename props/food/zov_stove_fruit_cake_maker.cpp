/*
 * Collects sugar, flour and a fruit, then swaps them for the cake named by the fruit's material
 * entry. OnSubmitItem records what went in, ValidationCheck tells when all three are present,
 * BeforeProcessCheck shuts the stove, and SpawnItem produces the cake and ends in AfterSpawn,
 * which resets everything for the next one. The two flags and the cake path are the whole recipe
 * state: the lights, the save record and the readiness test all read them.
 */
#include "props/food/zov_stove_fruit_cake_maker.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "platform/render/sprite.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/template_path.h"
#include "play/physics/stick/i_stickable.h"
#include "props/food/take_in.h"
#include "props/food/zov_food_material.h"
#include "props/food/zov_ingredient.h"

QLLBY_REGISTER_COMPONENT(ZovStoveFruitCakeMaker);

namespace {

const ZovIngredient* IngredientOf(ZovObject* obj) {
    return obj ? obj->ComponentSystem().GetComponent<ZovIngredient>() : nullptr;
}

}  // namespace

void ZovStoveFruitCakeMaker::Describe(platform::Fields& f) {
    ZovFoodConverterMachine::Describe(f);
    QLLBY_FIELDS(f, m_previewSize, m_door, m_fireplace, m_fruitPreview);
}

// Nothing sticks while a cake is baking. Sugar and flour only need to be stickable, since they
// pass without the base class's test; everything else, fruit included, is left to that test.
bool ZovStoveFruitCakeMaker::IsValidStickingObj(ZovObject* obj) {
    if (m_baking) return false;
    const ZovIngredient* ingredient = IngredientOf(obj);
    if (ingredient && (ingredient->m_ingredientIndex == kSugar || ingredient->m_ingredientIndex == kFlour))
        return obj->ComponentSystem().GetComponent<IStickable>() != nullptr;
    return ZovFoodConverterMachine::IsValidStickingObj(obj);
}

void ZovStoveFruitCakeMaker::OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    // The item is read completely before the base handler receives it, and the base handler then
    // sees the updated recipe. Nothing after that call touches the item.
    ZovObject* item = TakeIn::Item(colliderData);
    if (const ZovIngredient* ingredient = IngredientOf(item)) {
        if (ingredient->m_ingredientIndex == kFlour) m_hasFlour = true;
        if (ingredient->m_ingredientIndex == kSugar) m_hasSugar = true;
    }
    const auto* material = item ? item->ComponentSystem().GetComponent<ZovFoodMaterial>() : nullptr;
    if (const MaterialData* entry = material ? material->GetMaterial(m_materialID) : nullptr) {
        // A later fruit replaces an earlier one, so the last one put in decides the cake.
        m_cakePath = entry->m_convertPath;
        ChangeFruitPreview(*entry);
        if (const auto* path = item->ComponentSystem().GetComponent<TemplatePath>()) m_templatePath = path->m_path;
    }
    ZovFoodConverterMachine::OnSubmitItem(moveCollider, colliderData);
    LightCheck();
}

bool ZovStoveFruitCakeMaker::ValidationCheck() const { return m_hasSugar && m_hasFlour && !m_cakePath.empty(); }

// The fire has no on or off call here, only a tap that toggles it. This tap must therefore be
// matched by exactly one in AfterSpawn, or the fire ends up in the opposite state.
void ZovStoveFruitCakeMaker::BeforeProcessCheck() {
    m_baking = true;
    if (ZovDoor* door = m_door.Get()) {
        door->CloseDoor(0);
        door->SetBusy(true);
    }
    if (ZovTapLight* fire = m_fireplace.Get()) fire->OnTap(nullptr);
}

void ZovStoveFruitCakeMaker::SpawnItem(bool hasParticle) {
    // The callback holds a Ref instead of a bare this, so a stove that is gone by the time the
    // cake arrives is simply skipped.
    platform::Ref<ZovStoveFruitCakeMaker> self(this);
    Produce(m_cakePath, hasParticle, [self, hasParticle] {
        if (ZovStoveFruitCakeMaker* maker = self.Get()) maker->AfterSpawn(hasParticle);
    });
}

void ZovStoveFruitCakeMaker::AfterSpawn(bool animateDoor) {
    // The flag is SpawnItem's hasParticle. It is false for a cake delivered from InitialFoodCheck,
    // where BeforeProcessCheck never ran: the door was not shut and a tap here would light the
    // fire instead of putting it out.
    if (animateDoor) {
        if (ZovDoor* door = m_door.Get()) {
            door->SetBusy(false);
            door->OpenDoor(0);
        }
        if (ZovTapLight* fire = m_fireplace.Get()) fire->OnTap(nullptr);
    }
    m_baking = false;
    m_hasSugar = m_hasFlour = false;
    m_cakePath.clear();
    m_templatePath.clear();
    if (platform::SpriteRenderer* preview = m_fruitPreview.Get()) {
        preview->SetSprite(nullptr);
        preview->node()->SetLocalScale({1, 1, 1});
    }
    LightCheck();
}

void ZovStoveFruitCakeMaker::LightCheck() {
    ZovObject* owner = Owner();
    if (!owner) return;
    auto light = [&](const char* prefix, bool on) {
        // Tween names are built from two parts: with flour in, "tw_flour" and "_active" give
        // "tw_flour_active".
        owner->Tweener().PlayExistingTween(std::string(prefix) + (on ? m_tweenActive : m_tweenInactive));
    };
    light(m_tweenSugar, m_hasSugar);
    light(m_tweenFlour, m_hasFlour);
    light(m_tweenFruit, !m_cakePath.empty());
}

// Shows the entry's sprite scaled evenly to fit m_previewSize. When the entry has no renderer, the
// previous picture stays.
void ZovStoveFruitCakeMaker::ChangeFruitPreview(const MaterialData& entry) {
    platform::SpriteRenderer* preview = m_fruitPreview.Get();
    const platform::SpriteRenderer* shown = entry.m_preview.Get();
    if (!preview || !shown) return;
    preview->SetSprite(shown->sprite());
    const std::shared_ptr<platform::Sprite>& sprite = shown->sprite();
    if (!sprite) return;
    const platform::Vector3 size = sprite->bounds().size();
    // An empty sprite would divide by zero below.
    if (size.x <= 0 || size.y <= 0) return;
    // The smaller ratio keeps both sides inside the window: a 1.5 by 1 sprite in the 0.75 by 0.75
    // window gives min(0.5, 0.75) = 0.5 and is shown 0.75 by 0.5.
    const float s = std::min(m_previewSize.x / size.x, m_previewSize.y / size.y);
    preview->node()->SetLocalScale({s, s, 1});
}

// A save keeps the fruit's template path and not its picture, so the template is loaded again to
// find the material entry that carries the preview.
void ZovStoveFruitCakeMaker::PreviewCheck() {
    if (m_templatePath.empty()) return;
    const auto fruit = ZovRuntimeObjectCreator::LoadObjectTemplate(m_templatePath);
    platform::Node* root = fruit ? fruit->root() : nullptr;
    const auto* material = root ? root->GetComponentInChildren<ZovFoodMaterial>(true) : nullptr;
    if (const MaterialData* entry = material ? material->GetMaterial(m_materialID) : nullptr) ChangeFruitPreview(*entry);
}

void ZovStoveFruitCakeMaker::InitialFoodCheck() {
    // The recipe is cleared only in AfterSpawn, and m_baking is not saved. A save made during
    // baking therefore comes back with all three ingredients, and the cake is handed out at once
    // without door or fire.
    if (ValidationCheck()) {
        SpawnItem(false);
        m_currentItem = 0;
    } else {
        PreviewCheck();
        LightCheck();
    }
    // Light tweens started above jump to their end, so a loaded stove does not play them.
    if (ZovObject* owner = Owner()) owner->Tweener().FastForward();
}

std::string ZovStoveFruitCakeMaker::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData,
                                                  bool isEditorSave) {
    ZovStoveFruitCakeMakerSaveModel model;
    model.m_baseSaveModel = ZovFoodConverterMachine::ComponentSave(serializer, ownerData, isEditorSave);
    model.m_hasSugar = m_hasSugar ? 1 : 0;
    model.m_hasFlour = m_hasFlour ? 1 : 0;
    model.m_cakePath = m_cakePath;
    model.m_templatePath = m_templatePath;
    return platform::JsonRecord::ToJson(model);
}

void ZovStoveFruitCakeMaker::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovStoveFruitCakeMakerSaveModel model;
    const std::string source = saved_state::Source(*this);
    const auto read = platform::JsonRecord::FromJson(jsonData, model, source);
    if (read != platform::JsonRecord::ParseResult::Ok) {
        if (read != platform::JsonRecord::ParseResult::Empty) saved_state::WarnNotARecord(source);
        // An empty or unreadable record leaves the recipe as it was and skips the base class's
        // record too, because that one is nested inside.
        return;
    }
    m_hasSugar = model.m_hasSugar != 0;
    m_hasFlour = model.m_hasFlour != 0;
    m_cakePath = model.m_cakePath;
    m_templatePath = model.m_templatePath;
    ZovFoodConverterMachine::ComponentJsonRead(model.m_baseSaveModel, serializer);
}
