/*
 * Adds one-time toppings to a sauce receiver. A topping dragged onto the waffle goes through
 * OnItemDragged to ShowTopping, which marks the matching entry active, reveals its sprite and
 * trashes the dragged object. The m_isActive flags are the lasting state: they are what gets
 * saved, and OnStartGame derives each sprite's visibility from them.
 */
#include "props/food/zov_waffle_base.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "props/food/food_machine_lookup.h"
#include "props/food/zov_food_topping.h"

QLLBY_REGISTER_COMPONENT(ZovWaffleBase);

namespace {
void SetAlpha(platform::SpriteRenderer* sprite, float alpha) {
    if (!sprite) return;
    platform::Color c = sprite->color();
    c.a = alpha;
    sprite->SetColor(c);
}
}  // namespace

void ZovWaffleBase::Describe(platform::Fields& f) {
    ZovSauceKetchupReceiver::Describe(f);
    QLLBY_FIELDS(f, m_toppingData);
}

void ZovWaffleBase::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovSauceKetchupReceiver::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovWaffleBase::OnStartGame() {
    ZovSauceKetchupReceiver::OnStartGame();
    // Loading sets only the flags and touches no sprite, so restored toppings become visible here.
    for (const WaffleToppingData& topping : m_toppingData)
        SetAlpha(topping.m_spriteRenderer.Get(), topping.m_isActive ? 1.0f : 0.0f);
}

void ZovWaffleBase::OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    ZovSauceKetchupReceiver::OnItemDragged(moveCollider, colliderData);
    ZovObject* dragged = food_machine::DraggedAt(colliderData, kWafflePlace, ObjectType::Topping);
    if (!dragged) return;
    if (auto* topping = dragged->ComponentSystem().GetComponent<ZovFoodTopping>())
        ShowTopping(dragged, topping->m_toppingID);
}

void ZovWaffleBase::ShowTopping(ZovObject* topping, const std::string& id) {
    // Ids match regardless of ASCII case, so "Honey" finds "honey". The lowered copy also means
    // that id, which may live inside the topping, is not needed once the topping is trashed.
    const std::string wanted = UnicodeText::ToLowerAscii(id);
    for (WaffleToppingData& entry : m_toppingData) {
        if (UnicodeText::ToLowerAscii(entry.m_toppingID) != wanted) continue;
        // A topping already on the waffle is not used up a second time: the dragged object stays,
        // as does one whose id is not listed.
        if (entry.m_isActive) return;
        entry.m_isActive = true;
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("stickable", nullptr, 1);
        food_machine::Trash(GameController(), topping);
        SetAlpha(entry.m_spriteRenderer.Get(), 1.0f);
        return;
    }
}

std::string ZovWaffleBase::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    std::string base = ZovSauceKetchupReceiver::ComponentSave(serializer, ownerData, isEditorSave);
    if (isEditorSave) return base;
    ZovWaffleBaseSaveModel model;
    model.m_base = std::move(base);
    // One digit per topping in list order: with the first and third of three active the text is
    // "101". Reordering m_toppingData would move saved toppings to other entries.
    for (const WaffleToppingData& topping : m_toppingData) model.m_toppingActive += topping.m_isActive ? '1' : '0';
    return platform::JsonRecord::ToJson(model);
}

void ZovWaffleBase::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovWaffleBaseSaveModel model;
    const auto read = platform::JsonRecord::FromJson(jsonData, model, saved_state::Source(*this));
    // An authoring save writes the sauce's own record, without the nesting.
    ZovSauceKetchupReceiver::ComponentJsonRead(model.m_base.empty() ? jsonData : model.m_base, serializer);
    // The sauce has been given its record by now, so a failed parse costs only the toppings, which
    // keep their current flags.
    if (read != platform::JsonRecord::ParseResult::Ok) return;
    // One character per topping; toppings past the text's end, and characters past the last
    // topping, are left alone.
    for (size_t i = 0; i < m_toppingData.size() && i < model.m_toppingActive.size(); ++i) {
        const char c = model.m_toppingActive[i];
        // Only digits count, and any other character keeps the entry's present flag: "1x0" turns
        // the first on, leaves the second alone and turns the third off.
        if (c >= '0' && c <= '9') m_toppingData[i].m_isActive = c != '0';
    }
}
