/*
 * Runs three tweens for each spider on the owner's tweener: a drop, a bounce that follows it, and
 * a return. TriggerSpawner and UntriggerSpawner share the m_dropped flag, which the drop's
 * callback reads before it starts the bounce. Separately, the late update places each body at its
 * thread's anchor.
 */
#include "props/rides/zov_spider_spawner.h"

#include <string>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"

QLLBY_REGISTER_COMPONENT(ZovSpiderSpawner);

void ZovSpiderSpawner::Describe(platform::Fields& f) {
    ZovHauntedHouseSpawner::Describe(f);
    QLLBY_FIELDS(f, m_spiders);
}

void ZovSpiderSpawner::LateUpdateComponent(float) {
    for (const auto& spider : m_spiders) {
        platform::Node* s = spider.Get();
        platform::Node* body = s ? s->Find("body") : nullptr;
        platform::Node* anchor = s ? s->Find("Web/anchor") : nullptr;
        // The anchor sits under Web and the body directly under the spider, so position() is
        // copied and not the local one.
        if (body && anchor) body->SetPosition(anchor->position());
    }
}

void ZovSpiderSpawner::TriggerSpawner() {
    ZovObject* owner = Owner();
    if (!owner) return;
    m_dropped = true;
    // The drop may end after this spawner is gone, so the callback holds a ref and tests it.
    const platform::Ref<ZovSpiderSpawner> self(this);
    for (size_t k = 1; k <= m_spiders.size(); ++k) {
        // Names count from 1: three spiders use tw_spiderBounce1 to tw_spiderBounce3.
        const std::string bounce = "tw_spiderBounce" + std::to_string(k);
        owner->Tweener().PlayTween("tw_spiderDrop" + std::to_string(k), [self, bounce] {
            ZovSpiderSpawner* spawner = self.Get();
            if (spawner && spawner->m_dropped && spawner->Owner()) spawner->Owner()->Tweener().PlayTween(bounce, {});
        });
    }
}

void ZovSpiderSpawner::UntriggerSpawner() {
    ZovObject* owner = Owner();
    if (!owner) return;
    // A drop still under way would otherwise start its bounce after the return.
    m_dropped = false;
    for (size_t k = 1; k <= m_spiders.size(); ++k) {
        // Drop and bounce are both stopped first, so neither runs alongside the return.
        owner->Tweener().StopTween("tw_spiderDrop" + std::to_string(k));
        owner->Tweener().StopTween("tw_spiderBounce" + std::to_string(k));
        owner->Tweener().PlayTween("tw_spiderReturn" + std::to_string(k), {});
    }
}
