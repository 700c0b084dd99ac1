/*
 * Turns the watering can into a container that holds one load of water. Pouring starts only when
 * the bucket is full and the soil can use it; PourOut then tilts, splashes, empties the bucket and
 * waters the soil after a short delay. The fill state is saved around the base can's own data and
 * shown by a sign node.
 */
#include "props/nature/zov_watering_bucket.h"

#include "framework/audio/sfx_manager.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"
#include "props/nature/zov_soil.h"

QLLBY_REGISTER_COMPONENT(ZovWateringBucket);

void ZovWateringBucketSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_baseSaveModel, m_fillWithWater); }

void ZovWateringBucket::Describe(platform::Fields& f) {
    ZovWateringCan::Describe(f);
    QLLBY_FIELDS(f, m_anchor, m_waterSign);
}

void ZovWateringBucket::AfterInitComponent() {
    ZovObject* owner = Owner();
    m_draggable = owner ? owner->ComponentSystem().GetComponent<ZovDraggable>() : nullptr;
}

// Loading sets only the flag, so it is applied again here to bring the sign in line with it.
void ZovWateringBucket::OnStartGame() { SetFillWithWater(m_fillWithWater); }

void ZovWateringBucket::SetFillWithWater(bool full) {
    m_fillWithWater = full;
    if (platform::Node* sign = m_waterSign.Get()) sign->SetActive(full);
}

void ZovWateringBucket::SetDraggable(bool draggable) {
    if (ZovDraggable* drag = m_draggable.Get()) drag->SetIsActive(draggable);
}

void ZovWateringBucket::Pouring(ZovSoil* soil) {
    // A soil with a tree or without a seed is refused, so the water is not spent on it.
    if (!m_fillWithWater || !soil || soil->CurrentTree() || soil->m_currentPlantSeed.empty()) return;
    RestartPour(PourOut(soil));
}

platform::Routine ZovWateringBucket::PourOut(platform::Ref<ZovSoil> soil) {
    do {
        co_await platform::NextFrame{};
    } while (!TiltStep(platform::Time::deltaTime()));
    PlayStream();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kSplashSfx, Owner() ? Owner()->node() : nullptr, 1);
    // Emptied before the delay, so a further Pouring during those 0.2 seconds is refused.
    SetFillWithWater(false);
    co_await platform::WaitSeconds{kWaterDelay};
    if (ZovSoil* target = soil.Get()) target->Poured();
}

std::string ZovWateringBucket::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    if (isEditorSave) return "";
    ZovWateringBucketSaveModel model;
    // The base can's data is nested as a string inside this model and unpacked the same way on
    // reading.
    model.m_baseSaveModel = ZovWateringCan::ComponentSave(serializer, ownerData, isEditorSave);
    model.m_fillWithWater = m_fillWithWater ? 1 : 0;
    return platform::JsonRecord::ToJson(model);
}

void ZovWateringBucket::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovWateringBucketSaveModel model;
    // Data that does not parse as the bucket's model is handed whole to the base can, and the fill
    // flag keeps its value.
    if (platform::JsonRecord::FromJson(jsonData, model) != platform::JsonRecord::ParseResult::Ok)
        return ZovWateringCan::ComponentJsonRead(jsonData, serializer);
    ZovWateringCan::ComponentJsonRead(model.m_baseSaveModel, serializer);
    m_fillWithWater = model.m_fillWithWater == 1;
}
