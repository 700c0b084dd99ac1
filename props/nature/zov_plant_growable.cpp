/*
 * Runs the scale-up of an item and keeps its saved form in step with it. Grow flattens the owner,
 * raises m_isGrowing and gives the owner's tweener a tween back to full size; the completion
 * callback removes that tween and lowers the flag. SaveState reads the flag, so a save taken
 * during growth stores the finished size.
 */
#include "props/nature/zov_plant_growable.h"

#include <memory>

#include "framework/ext/value/math_extensions.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/game_data_model.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

QLLBY_REGISTER_COMPONENT(ZovPlantGrowable);

void ZovPlantGrowableSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isGrowing); }

ZovPlantGrowable::ZovPlantGrowable() : m_rand(MathExtensions::GetRandom()) {}

void ZovPlantGrowable::Grow() {
    ZovObject* owner = Owner();
    if (!owner) return;
    platform::Node* target = owner->node();
    target->SetLocalScale({0, 0, target->localScale().z});
    m_isGrowing = true;
    const int delay = m_rand.Next(0, 5);
    // Both draws count tenths: a duration of 15 becomes 1.5 and a delay of 2 becomes 0.2.
    const int duration = m_rand.Next(15, 30);
    TweenHandle tween = std::make_shared<CTweenScale>(kGrowTween, target, platform::Vector2(1, 1), duration * 0.1f,
                                                      delay * 0.1f, Easing::Linear, TargetType::Transform);
    owner->Tweener().Add(tween);
    const platform::Ref<ZovPlantGrowable> self(this);
    owner->Tweener().PlayExistingTween(kGrowTween, [self, tween] {
        ZovPlantGrowable* item = self.Get();
        if (!item) return;
        if (ZovObject* o = item->Owner()) o->Tweener().Remove(tween);
        item->m_isGrowing = false;
    });
}

void ZovPlantGrowable::OnStartDrag() {
    m_isGrowing = false;
    OnDrag.Invoke(this);
}

ZovPlantGrowableSaveModel ZovPlantGrowable::SaveState(ObjectData* ownerData, bool) {
    // LoadState ignores the record and growth is not resumed, so a half-grown scale would
    // otherwise stay after loading.
    if (m_isGrowing && ownerData) ownerData->m_scale = {1.0, 1.0};
    return {m_isGrowing ? 1 : 0};
}
