/*
 * Runs the life of a scene's play objects: registration, initialisation, per-frame updates and
 * event delivery. Initialisation caches the persisters first; the start step then collects objects
 * under the content root and sends them through set-up, InitObject and AfterInit. Both the update
 * walk and event delivery go over one append-only list of weak references, and an index from id to
 * list position serves lookups. Two depth counters record whether the list is being walked and how
 * deeply events are nested.
 */
#include "play/engine/scene/zov_scene_controller.h"

#include <memory>

#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/i_location_progress_persister.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/i_character_saves.h"
#include "play/persistence/zov_persister.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(ZovSceneController);

void ZovSceneController::Describe(Fields& f) { f.Field("m_gameContent", m_gameContent); }

// Each lookup depends on the one before: without a starter there is no engine, without an engine
// no registry, and then every persister reference is null. Users of the accessors must therefore
// expect null.
void ZovSceneController::InitSceneController(ISceneStarter* sceneStarter) {
    m_sceneStarter = sceneStarter;
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    m_gamePersister = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    GamePersisters* registry = m_gamePersister.Get();
    m_zovPersister = registry ? registry->GetPersister<::ZovPersister>() : nullptr;
    m_locationPersister = registry ? registry->GetPersister<ILocationProgressPersister>() : nullptr;
    m_characterPersister = registry ? registry->GetPersister<ICharacterSaves>() : nullptr;
}

IDataSerializer* ZovSceneController::GameSerializer() const {
    GamePersisters* p = m_gamePersister.Get();
    return p ? p->serializer() : nullptr;
}

void ZovSceneController::StartSceneController(ISceneStarter* sceneStarter) {
    // Runs before any object is set up, so controllers a subclass creates here already exist when
    // the objects' hooks run.
    InitObjectControllers();
    std::vector<ZovObject*> objects;
    if (Node* root = m_gameContent.Get()) objects = root->GetComponentsInChildren<ZovObject>(true);
    AddObjOutsideGameContent(objects);
    InitObjects(objects, sceneStarter);
}

void ZovSceneController::InitObjects(const std::vector<ZovObject*>& objects, ISceneStarter* sceneStarter) {
    // Refs, so an object destroyed by an earlier object's hooks is skipped rather than touched.
    std::vector<Ref<ZovObject>> list(objects.begin(), objects.end());
    for (auto& o : list)
        if (ZovObject* obj = o.Get()) ZovObjSetup(obj);
    // Copied after set-up, because an InitObject hook may register more objects and so reallocate
    // the live list. Objects added that way are not visited by these two passes. The copy holds
    // everything registered so far, not just the objects passed in.
    const auto registered = m_objectOrder;
    for (auto& o : registered)
        if (ZovObject* obj = o.Get()) obj->InitObject(sceneStarter, this);
    // A separate loop, so that by the first AfterInit each surviving object in the copy has been
    // through InitObject.
    for (auto& o : registered)
        if (ZovObject* obj = o.Get()) obj->AfterInit(this);
}

void ZovSceneController::ZovObjSetup(ZovObject* object) {
    if (!object) return;
    object->Setup();
    // Read after Setup, so an id assigned there is the one registered. An object refused below as
    // a duplicate has already had its Setup run.
    const std::string& id = object->ObjectId;
    if (m_objectIndex.count(id)) {
        Log::Error("zov object with game object name = ", object->name(), " already exists");
        return;
    }
    // The size before the append is the slot the object is about to take: with three registered,
    // the new one gets index 3. Swapping these two lines would make each index point one past its
    // object.
    m_objectIndex.emplace(id, m_objectOrder.size());
    m_objectOrder.emplace_back(object);
}

ZovObject* ZovSceneController::GetObjectById(const std::string& id) const {
    auto it = m_objectIndex.find(id);
    // Null means either an unknown id or an object that has since been destroyed.
    return it == m_objectIndex.end() ? nullptr : m_objectOrder[it->second].Get();
}

void ZovSceneController::UpdateSceneController(float dt) {
    // A snapshot: a controller's step may not change the list the others are called from.
    const auto controllers = m_controllers;
    for (IComponentController* c : controllers) c->UpdateController(dt);
    ++m_walkDepth;
    // Indexing with the size read again each turn survives reallocation, and an object appended
    // during the walk is updated in the same frame.
    for (size_t i = 0; i < m_objectOrder.size(); ++i)
        if (ZovObject* obj = m_objectOrder[i].Get()) obj->UpdateObject(dt);
    --m_walkDepth;
    // Called after the walk depth is restored, so a subclass hook may register objects here
    // without changing a list under this walk.
    OnUpdateDone();
}

void ZovSceneController::BroadcastEvent(ZovObject* senderOwner, const BaseSenderEv& ev) {
    if (!ev.IsSendable()) return;
    if (m_eventDepth > 0 && m_eventOverflow) return;
    // The outermost delivery enters at depth 0, so 32 nested levels run and an event sent from
    // inside the 32nd is dropped.
    if (m_eventDepth >= kMaxEventDepth) {
        Log::Error("event ", ev.m_eventId, " from ", ev.m_senderId, " dropped: events nested deeper than ",
                   kMaxEventDepth, " (receivers answering each other)");
        m_eventOverflow = true;
        return;
    }
    const std::unique_ptr<BaseSenderEv> copy = ev.Clone();
    // A receiver may destroy the sender during delivery. The reference then reads null, and the
    // remaining objects get the event with Global scope.
    const Ref<ZovObject> sender(senderOwner);
    // Objects registered while the event travels are not offered it (the list only grows, so
    // they lie past its length now); expired ones are skipped.
    const size_t count = m_objectOrder.size();
    ++m_eventDepth;
    ++m_walkDepth;
    for (size_t i = 0; i < count; ++i) {
        ZovObject* obj = m_objectOrder[i].Get();
        if (!obj) continue;
        ZovObject* from = sender.Get();
        const EventScope scope = (from && obj == from)         ? EventScope::Internal
                                 : (from && obj->IsSibling(from)) ? EventScope::Sibling
                                                                  : EventScope::Global;
        obj->OnReceiveEvent(*copy, scope);
    }
    --m_walkDepth;
    // Only the end of the outermost delivery lifts the block, so the next independent event
    // travels normally.
    if (--m_eventDepth == 0) m_eventOverflow = false;
}
