/*
 * Hands out prepared items from a row of buttons. At game start the owner's children are sorted
 * into the entry whose pool node is their parent. A tap finds its entry, marks it active and plays
 * the press tween; its end leads to Pressed, which gives out the front item and plays the return
 * tween, and Returned frees the button. Entries are passed along as indices into m_properties, so
 * the list must keep its order while an animation runs.
 */
#include "props/food/zov_fast_food_machine.h"

#include <algorithm>
#include <string>

#include "framework/audio/sfx_data.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/engine/objects/zov_tween.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/hand_out.h"

QLLBY_REGISTER_COMPONENT(ZovFastFoodMachine);

void ZovFastFoodMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_properties);
}

void ZovFastFoodMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovFastFoodMachine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    ZovObject* owner = Owner();
    if (!owner) return;
    for (ZovObject* child : owner->Parenting().Childs()) {
        platform::Node* parent = child->node()->parent();
        for (FastFoodMachineProperty& entry : m_properties)
            if (entry.m_pool && entry.m_pool.Get() == parent) {
                // The first entry with a matching pool takes the child, so it is not queued twice
                // if two entries name the same node.
                entry.AddPool(child);
                break;
            }
    }
}

bool ZovFastFoodMachine::IsAnimating(size_t entry) const {
    return std::find(m_activeProp.begin(), m_activeProp.end(), entry) != m_activeProp.end();
}

void ZovFastFoodMachine::OnTap(platform::Collider2D* collider) {
    if (!collider) return;
    platform::Node* tapped = collider->node();
    // The list size serves as "not found"; the loop condition stops at the first match.
    size_t entry = m_properties.size();
    for (size_t i = 0; i < m_properties.size() && entry == m_properties.size(); ++i) {
        platform::Node* button = m_properties[i].m_button.Get();
        // A collider on a node below the button counts as the button too.
        if (button && (tapped == button || tapped->IsChildOf(button))) entry = i;
    }
    if (entry == m_properties.size()) return;
    SfxManager* sfx = m_sfxManager.Get();
    if (sfx) sfx->PlaySound("button", nullptr, 1);
    // The click sound has already played by now, so a busy button still answers audibly but starts
    // nothing.
    if (IsAnimating(entry)) return;
    m_activeProp.push_back(entry);
    ZovObject* owner = Owner();
    if (sfx) sfx->PlaySound(SfxData("machine_move", true), owner->node());
    platform::Ref<ZovFastFoodMachine> self(this);
    const std::string press = "tw_press" + m_properties[entry].m_tweenID;
    // The callback holds a ref and an index, not a pointer to the entry, so a machine destroyed
    // during the tween is simply skipped.
    if (!owner->Tweener().PlayExistingTween(press, [self, entry] {
            if (ZovFastFoodMachine* machine = self.Get()) machine->Pressed(entry);
        })) {
        // Without the tween nothing would end the press and the button would stay dead.
        platform::Log::Warning("ZovFastFoodMachine on " + owner->name() + ": no " + press + " tween");
        Pressed(entry);
    }
}

void ZovFastFoodMachine::Pressed(size_t entry) {
    if (entry >= m_properties.size()) return;
    FastFoodMachineProperty& prop = m_properties[entry];
    // An empty pool gives nothing, yet the return tween below still runs, since the button must
    // come back up and be freed.
    if (!prop.m_currentPool.empty()) {
        ZovObject* item = prop.m_currentPool.front().Get();
        // The slot is removed whether or not its item still exists. A vanished item therefore uses
        // up one press, and the next press gets the item behind it.
        prop.m_currentPool.erase(prop.m_currentPool.begin());
        if (item) {
            hand_out::ToSurface(GameController(), item, prop.m_surface.Get());
            hand_out::Sparkle(GameController(), item);
        }
    }
    ZovObject* owner = Owner();
    platform::Ref<ZovFastFoodMachine> self(this);
    const std::string back = "tw_return" + prop.m_tweenID;
    if (!owner || !owner->Tweener().PlayExistingTween(back, [self, entry] {
            // With no owner or no such tween there is no callback to wait for, so the entry is
            // freed at once.
            if (ZovFastFoodMachine* machine = self.Get()) machine->Returned(entry);
        }))
        Returned(entry);
}

void ZovFastFoodMachine::Returned(size_t entry) {
    m_activeProp.erase(std::remove(m_activeProp.begin(), m_activeProp.end(), entry), m_activeProp.end());
}
