/*
 * Hands out servings from tubs, one per call. OnStartGame lists the objects under each tub's pool
 * node in child order, and Scoop then takes them from the front of the tub that the given part
 * belongs to.
 */
#include "props/food/zov_ice_cream_tray.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovIceCreamTray);

void ZovIceCreamTray::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_items);
}

void ZovIceCreamTray::InitComponent(ISceneStarter*, ZovSceneController* sceneController) { InitActive(sceneController); }

void ZovIceCreamTray::OnStartGame() {
    ZovComponentActive::OnStartGame();
    for (IceCreamTrayItem& item : m_items) {
        // Starts from an empty list, so a repeated start does not list a serving twice.
        item.m_inPool.clear();
        platform::Node* pool = item.m_pool.Get();
        if (!pool) continue;
        for (const auto& child : pool->children())
            if (auto* obj = child ? child->GetComponent<ZovObject>() : nullptr) item.m_inPool.emplace_back(obj);
    }
}

ZovObject* ZovIceCreamTray::Scoop(const ZovUnmoveColliderPart* part) {
    if (!part) return nullptr;
    for (IceCreamTrayItem& item : m_items) {
        if (item.m_scoopArea.Get() != part->node()) continue;
        // References that no longer resolve are dropped first, so the front one is a live serving.
        std::erase_if(item.m_inPool, [](const auto& o) { return !o; });
        if (item.m_inPool.empty()) return nullptr;
        ZovObject* serving = item.m_inPool.front().Get();
        item.m_inPool.erase(item.m_inPool.begin());
        return serving;
    }
    return nullptr;
}
