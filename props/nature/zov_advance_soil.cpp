/*
 * Adds digging and pests to a soil bed. Digging time builds up through DugProgress and drains in
 * UpdateComponent when nobody digs; a full count marks the bed dug. Linking a plant hooks up its
 * pest spawner, which this bed then simulates each frame, and losing the plant undoes both the
 * link and the digging.
 */
#include "props/nature/zov_advance_soil.h"

#include <algorithm>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "play/engine/objects/zov_object.h"
#include "props/nature/zov_pest_spawner.h"
#include "props/nature/zov_plant.h"

QLLBY_REGISTER_COMPONENT(ZovAdvanceSoil);

void ZovAdvanceSoilSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_baseSoil, m_isDug); }

void ZovAdvanceSoil::Describe(platform::Fields& f) {
    ZovSoil::Describe(f);
    QLLBY_FIELDS(f, m_pestParent);
}

void ZovAdvanceSoil::DugProgress(float dt) {
    if (m_dugCtr >= kDigTime) return;
    // Frames of 0.5 bring the count to 0.5, 1.0 and 1.5; the third passes 1.3 and marks the bed
    // dug, and later calls return at the top.
    m_dugCtr += dt;
    if (m_dugCtr < kDigTime) return;
    m_dug = true;
    m_isDugProgress = false;
    UpdateDigTween();
}

void ZovAdvanceSoil::UpdateComponent(float dt) {
    // An unfinished dig fills in again at 0.2 a second, so 0.5 of progress is gone after 2.5
    // seconds. The clamp keeps the count from going below zero.
    if (!m_dug && !m_isDugProgress && m_dugCtr > 0) m_dugCtr = std::max(0.0f, m_dugCtr - kRefillRate * dt);
    if (ZovPestSpawner* spawner = m_pestSpawner.Get()) spawner->Simulate(dt);
}

void ZovAdvanceSoil::UpdateDigTween() {
    ZovObject* owner = Owner();
    if (!owner) return;
    // The condition groups as (dug or planted), so a bed with a plant looks dug even when its flag
    // is not set.
    owner->Tweener().PlayExistingTween(m_dug || CurrentTree() ? kDugTween : kUndugTween);
}

void ZovAdvanceSoil::AdditionalInitCheck() {
    UpdateDigTween();
    // Skips to the end of the tween, so the bed starts in its state instead of visibly changing
    // into it.
    if (ZovObject* owner = Owner()) owner->Tweener().FastForward();
    OnPlantLinked();
}

void ZovAdvanceSoil::OnPlantLinked() {
    ZovPlant* plant = CurrentTree();
    // The same plant can be reported more than once; this stops a second subscription, whose token
    // would overwrite the first.
    if (!plant || plant == m_pestPlant.Get()) return;
    ZovObject* object = plant->Owner();
    ZovPestSpawner* spawner = object ? object->ComponentSystem().GetComponent<ZovPestSpawner>() : nullptr;
    if (!spawner) return;
    m_pestSpawner = spawner;
    spawner->CurrentSoil = this;
    m_pestPlant = plant;
    // The callback holds a reference instead of a bare this, so it does nothing if the bed goes
    // before the plant.
    const platform::Ref<ZovAdvanceSoil> self(this);
    m_startDestroyToken = plant->OnStartDestroy.Subscribe([self](ZovPlant*) {
        ZovAdvanceSoil* soil = self.Get();
        if (!soil) return;
        if (ZovPestSpawner* going = soil->m_pestSpawner.Get()) going->Dismiss();
        soil->m_pestSpawner = nullptr;
    });
}

void ZovAdvanceSoil::OnTreeDestroyed(ZovPlant* plant) {
    // A late report about some other plant must not reset the bed under the current one.
    if (!plant || plant != CurrentTree()) return;
    ZovSoil::OnTreeDestroyed(plant);
    plant->OnStartDestroy.Unsubscribe(m_startDestroyToken);
    m_startDestroyToken = 0;
    m_pestPlant = nullptr;
    m_pestSpawner = nullptr;
    // The bed goes back to undug and must be dug afresh before the next seeds.
    m_dugCtr = 0;
    m_dug = false;
    if (ZovObject* owner = Owner()) owner->Tweener().PlayExistingTween(kUndugTween);
}

std::string ZovAdvanceSoil::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    ZovAdvanceSoilSaveModel model;
    // The soil's record is stored as JSON text inside this one's JSON, so the two formats stay
    // separate and ComponentJsonRead can hand the inner text straight to ReadSoil.
    model.m_baseSoil = platform::JsonRecord::ToJson(SoilRecord());
    model.m_isDug = m_dug ? 1 : 0;
    return platform::JsonRecord::ToJson(model);
}

void ZovAdvanceSoil::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    ZovAdvanceSoilSaveModel model;
    // A bad text is told about once, by the soil's own read of it.
    if (platform::JsonRecord::FromJson(jsonData, model) != platform::JsonRecord::ParseResult::Ok) return ReadSoil(jsonData);
    m_dug = model.m_isDug == 1;
    ReadSoil(model.m_baseSoil);
}
