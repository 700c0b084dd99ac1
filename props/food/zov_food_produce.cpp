/*
 * Hands out stored food objects one at a time and keeps the door in step with them. InitComponent
 * fills each food's list with the children of its pool and hides them; a tap then turns the
 * display's picture number into an index, and SpawnFood opens the door and moves the front object
 * to the shelf. While m_isOpen is set further taps do nothing, so the door must close before the
 * next food comes out.
 */
#include "props/food/zov_food_produce.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/food_machine_lookup.h"
#include "props/food/hand_out.h"
#include "props/general/zov_display.h"

QLLBY_REGISTER_COMPONENT(ZovFoodProduce);

void ZovFoodProduce::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_display, m_foodPoolsData, m_spawnSurface, m_tapSpawn, m_openDoor, m_closeDoor,
                 m_objectToHideWhenOpen, m_smokeParticle);
}

void ZovFoodProduce::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    for (FoodData& food : m_foodPoolsData) {
        // Cleared first so that a repeated initialisation does not list the same objects twice.
        food.m_objs.clear();
        platform::Node* pool = food.m_foodPool.Get();
        if (!pool) continue;
        for (const auto& child : pool->children()) {
            // A plain node in a pool has nothing to hand out.
            if (auto* obj = child->GetComponent<ZovObject>()) {
                food.m_objs.emplace_back(obj);
                child->SetActive(false);
            }
        }
    }
}

void ZovFoodProduce::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* button = m_tapSpawn.Get();
    if (!IsActive() || !pressedCol2D || !button || button->Collider2D() != pressedCol2D || m_isOpen) return;
    ZovDisplay* display = m_display.Get();
    // Pictures count from 1 and foods from 0, so picture 3 gives index 2. Without a display the
    // index is -1, which SpawnFood rejects with a warning.
    SpawnFood(display ? display->m_imageNum - 1 : -1);
}

void ZovFoodProduce::SpawnFood(int index) {
    if (index < 0 || index >= static_cast<int>(m_foodPoolsData.size())) {
        platform::Log::Warning(saved_state::Source(*this), ": no food for picture ", index + 1);
        return;
    }
    std::vector<platform::Ref<ZovObject>>& objs = m_foodPoolsData[static_cast<size_t>(index)].m_objs;
    // References whose object is gone test false; dropping them first makes front() below a live
    // object.
    std::erase_if(objs, [](const auto& r) { return !r; });
    // A food that has run out leaves the door as it was and plays no sound.
    if (objs.empty()) return;
    ToggleDoor(true, true);
    ZovObject* obj = objs.front().Get();
    // Leaving the list is what keeps an object from being handed out twice.
    objs.erase(objs.begin());
    obj->node()->SetActive(true);
    hand_out::ToSurface(GameController(), obj, m_spawnSurface.Get());
    hand_out::Sparkle(GameController(), obj);
}

void ZovFoodProduce::ToggleDoor(bool open, bool withSound) {
    m_isOpen = open;
    if (platform::Node* n = m_openDoor.Get()) n->SetActive(open);
    if (platform::Node* n = m_closeDoor.Get()) n->SetActive(!open);
    // A load restores the door silently and leaves the smoke untouched, since both sit under this
    // flag.
    if (withSound) {
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(open ? "open_fridge" : "close_fridge", nullptr, 1);
        food_machine::PlayOrStop(m_smokeParticle.Get(), open);
    }
    for (const auto& n : m_objectToHideWhenOpen)
        if (platform::Node* node = n.Get()) node->SetActive(!open);
    if (ZovDisplay* display = m_display.Get()) display->SetIsActive(!open);
}
