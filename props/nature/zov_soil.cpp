/*
 * Takes a soil from seed to plant and restores that state from a save. SetPlantSeed stores the
 * seed; Poured or CreateInstantPlant then asks the creator for the plant, which arrives in a
 * callback and is linked by SetCurrentTree. When that plant is destroyed, OnTreeDestroyed empties
 * the soil again. At start-up a routine waits one frame before dealing with the default plant, so
 * that a successful ReadSoil can come first and take its place.
 */
#include "props/nature/zov_soil.h"

#include <memory>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/instantiate.h"
#include "platform/data/json_record.h"
#include "platform/data/template.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/nature/garden_lookup.h"
#include "props/nature/zov_plant.h"

QLLBY_REGISTER_COMPONENT(ZovSoil);

void ZovSoilSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_currentTree, m_currentPlantSeed, m_isDefault); }

void ZovSoil::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, path, m_currentPlantSeed, m_dropArea, m_defaultTree, m_seedSign);
}

void ZovSoil::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    // A record must be read after this reset and before the routine resumes, or the default set-up
    // runs as well.
    m_loadedFromSave = false;
    StartRoutine(AfterFirstTurn());
}

void ZovSoil::AfterInitComponent() {
    ZovObject* owner = Owner();
    platform::Node* root = owner ? owner->node() : node();
    platform::Node* above = root->parent();
    // The search starts at the parent, so the soil's own object does not count. A soil whose
    // object sits below another object is not ground, and seeds limited to pots accept it.
    m_isGround = !(above && above->GetComponentInParent<ZovObject>(true));
}

platform::Routine ZovSoil::AfterFirstTurn() {
    co_await platform::NextFrame{};
    if (m_loadedFromSave) co_return;
    if (m_defaultTree) ReplaceDefault(true);
    UpdateSign();
    AdditionalInitCheck();
}

// Removes the authored default plant in either case; with copy set, a runtime-made clone takes its
// place.
void ZovSoil::ReplaceDefault(bool copy) {
    ZovPlant* authored = m_defaultTree.Get();
    // Cleared at once, so a second call finds nothing to replace and SoilRecord stops reporting a
    // default.
    m_defaultTree = nullptr;
    if (!authored) return;
    ZovGameController* game = GameController();
    ZovRuntimeObjectCreator* creator = garden::Creator(game);
    if (copy && creator) {
        // The clone has to be taken before the authored object is trashed at the end.
        auto tpl = std::make_shared<platform::Template>(platform::CloneTree(authored->Owner()->node()));
        m_plantPending = true;
        const platform::Ref<ZovSoil> self(this);
        creator->CreatePendingZovObject(tpl, m_dropArea.Get(), {0, 0}, "", false, false, [self](ZovObject* made) {
            ZovSoil* soil = self.Get();
            if (!soil) return;
            // Lowered even when nothing was made, or CreatePlant would be blocked for good.
            soil->m_plantPending = false;
            ZovPlant* plant = made ? made->ComponentSystem().GetComponent<ZovPlant>() : nullptr;
            if (!plant) return;
            soil->SetCurrentTree(plant);
            plant->GrowObjects(true, true);
            soil->UpdateSign();
            soil->AdditionalInitCheck();
        });
    }
    garden::Trash(game, authored->Owner());
}

void ZovSoil::SetCurrentTree(ZovPlant* plant) {
    // The token belongs to the old plant's event, so it must be used before the new subscription
    // overwrites it.
    if (ZovPlant* old = m_currentTree.Get()) old->OnDestroy.Unsubscribe(m_destroyToken);
    m_currentTree = plant;
    m_destroyToken = 0;
    if (!plant) return;
    const platform::Ref<ZovSoil> self(this);
    m_destroyToken = plant->OnDestroy.Subscribe([self](ZovPlant* gone) {
        if (ZovSoil* soil = self.Get()) soil->OnTreeDestroyed(gone);
    });
    OnPlantLinked();
}

void ZovSoil::OnTreeDestroyed(ZovPlant* plant) {
    // Ignores a plant that is no longer the linked one, which would otherwise wipe the seed of its
    // successor.
    if (!plant || plant != m_currentTree.Get()) return;
    plant->OnDestroy.Unsubscribe(m_destroyToken);
    m_destroyToken = 0;
    m_currentTree = nullptr;
    m_currentPlantSeed.clear();
    UpdateSign();
}

void ZovSoil::UpdateSign() {
    // The sign marks a seed that is waiting: it hides when there is no seed and also once a plant
    // stands.
    if (platform::Node* sign = m_seedSign.Get()) sign->SetActive(!m_currentTree && !m_currentPlantSeed.empty());
}

void ZovSoil::SetPlantSeed(const std::string& seedType) {
    m_currentPlantSeed = seedType;
    UpdateSign();
}

void ZovSoil::Poured() { CreatePlant(false); }

void ZovSoil::CreateInstantPlant() { CreatePlant(true); }

void ZovSoil::CreatePlant(bool instant) {
    // The seed is not cleared when a plant grows, so the checks for a linked and a pending plant
    // are what prevent a second one.
    if (m_currentPlantSeed.empty() || m_currentTree || m_plantPending) return;
    ZovRuntimeObjectCreator* creator = garden::Creator(GameController());
    if (!creator) return;
    // Raised before the call: if the creator answered at once, raising it afterwards would leave
    // it set with nothing pending.
    m_plantPending = true;
    const platform::Ref<ZovSoil> self(this);
    // A seed without its template keeps the seed: the creator has named the missing template.
    creator->CreatePendingZovObject(GetPlantPath(), m_dropArea.Get(), {0, 0}, "", !instant, false,
                                    [self, instant](ZovObject* made) {
                                        ZovSoil* soil = self.Get();
                                        if (!soil) return;
                                        soil->m_plantPending = false;
                                        ZovPlant* plant = made ? made->ComponentSystem().GetComponent<ZovPlant>() : nullptr;
                                        if (!plant) return;
                                        made->node()->SetLocalRotationZ(0);
                                        soil->SetCurrentTree(plant);
                                        if (instant)
                                            plant->GrowObjects(true, true);
                                        else
                                            plant->Grow();
                                        soil->UpdateSign();
                                    });
}

ZovSoilSaveModel ZovSoil::SoilRecord() const {
    ZovSoilSaveModel model;
    if (ZovPlant* plant = m_currentTree.Get())
        if (ZovObject* owner = plant->Owner()) model.m_currentTree = owner->node()->name();
    model.m_currentPlantSeed = m_currentPlantSeed;
    model.m_isDefault = m_defaultTree ? 1 : 0;
    return model;
}

std::string ZovSoil::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    return platform::JsonRecord::ToJson(SoilRecord());
}

void ZovSoil::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    ReadSoil(jsonData);
}

void ZovSoil::ReadSoil(const std::string& jsonData) {
    ZovSoilSaveModel model;
    const std::string source = saved_state::Source(*this);
    const auto read = platform::JsonRecord::FromJson(jsonData, model, source);
    if (read != platform::JsonRecord::ParseResult::Ok) {
        if (read != platform::JsonRecord::ParseResult::Empty) saved_state::WarnNotARecord(source);
        // Leaves m_loadedFromSave false, so AfterFirstTurn still sets up the default plant.
        return;
    }
    // The default is copied only if the record was written while it still stood; otherwise it is
    // removed and the saved state replaces it.
    if (m_defaultTree) ReplaceDefault(model.m_isDefault == 1);
    m_currentPlantSeed = model.m_currentPlantSeed;
    // A plant that is already linked wins over the saved name.
    if (!m_currentTree && !model.m_currentTree.empty()) {
        ZovUnmoveColliderPart* area = m_dropArea.Get();
        platform::Node* found = area ? area->node()->Find(model.m_currentTree) : nullptr;
        ZovObject* object = found ? found->GetComponent<ZovObject>() : nullptr;
        if (ZovPlant* plant = object ? object->ComponentSystem().GetComponent<ZovPlant>() : nullptr)
            SetCurrentTree(plant);
    }
    m_loadedFromSave = true;
    UpdateSign();
    AdditionalInitCheck();
}
