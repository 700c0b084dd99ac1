/*
 * Turns templates into live play objects, either at once or from a queue that OnUpdateDone
 * empties. Requests by path are first resolved to a template; a clone request that arrives while
 * the game controller is walking its objects joins the queue, and any other goes straight to
 * Build, which both routes share. Build makes the copy, names it, initialises it, places it and
 * tells the collision, layer and gravity controllers about it, skipping a controller that is
 * absent. Init supplies the persister behind generated names. Plain node clones bypass Build and
 * only keep the layer controller informed.
 */
#include "play/engine/creation/zov_runtime_object_creator.h"

#include <cctype>

#include "framework/engine/i_scene_starter.h"
#include "platform/core/log.h"
#include "platform/data/asset_loader.h"
#include "platform/data/component_registry.h"
#include "platform/data/instantiate.h"
#include "platform/render/material.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/content/constants.h"
#include "play/persistence/zov_persister.h"
#include "play/physics/colliders/i_surface_rest_recorder.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/i_jumpable.h"
#include "play/physics/layers/zov_layer_controller.h"

using platform::Log;
using platform::Node;
using Kind = ComponentControllerKind;

QLLBY_REGISTER_COMPONENT(ZovRuntimeObjectCreator);

void ZovRuntimeObjectCreator::Describe(platform::Fields& f) { f.Field("m_gameController", m_gameController); }

// Requests still queued from before are dropped here without their onCreated actions being called,
// so Init belongs ahead of the first request of a scene.
void ZovRuntimeObjectCreator::Init(ZovPersister* persister) {
    m_persister = persister;
    m_pendingData.clear();
}

// Only queues: nothing is checked or built until OnUpdateDone, so even a null template is accepted
// here and then reported by Build. The place is held as a Ref and resolved again at build time.
void ZovRuntimeObjectCreator::CreatePendingZovObject(std::shared_ptr<platform::Template> objTemplate,
                                                     ZovUnmoveColliderPart* place, platform::Vector2 localPos,
                                                     const std::string& nameTag, bool useParticle, bool autoRelease,
                                                     std::function<void(ZovObject*)> onCreated) {
    m_pendingData.push_back(PendingData{std::move(objTemplate), place, localPos, nameTag, useParticle, autoRelease,
                                        std::move(onCreated)});
}

void ZovRuntimeObjectCreator::OnUpdateDone() {
    if (m_pendingData.empty()) return;
    // By index and by copy: an onCreated action may queue more, which moves the list.
    size_t i = 0;
    // The size is read again on each pass, so a creation queued by an onCreated action is still
    // built in this same call while the limit allows. With 300 requests waiting, indexes 0 to 255
    // are handled now and 44 stay queued.
    for (; i < m_pendingData.size() && i < kMaxCreationsPerFrame; ++i) {
        PendingData d = m_pendingData[i];
        ZovObject* created = d.m_missing ? nullptr
                                         : Build(d.m_template, d.m_place.Get(), d.m_localPos, d.m_nameTag,
                                                 d.m_useParticle, d.m_autoRelease);
        // The action also runs after a failure, with null, so it has to check its argument before
        // using it.
        if (d.m_onCreated) d.m_onCreated(created);
    }
    if (i < m_pendingData.size()) {
        Log::Warning("ZovRuntimeObjectCreator: more than ", kMaxCreationsPerFrame, " creations in one frame; ",
                     m_pendingData.size() - i, " wait for the next frame");
        // Handled entries are removed only after the loop, because erasing inside it would shift
        // the entries that the index still has to reach. The rest keep their order and come first
        // next frame.
        m_pendingData.erase(m_pendingData.begin(), m_pendingData.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
        m_pendingData.clear();
    }
}

// Works on the text alone and does not touch the disk. "Food/cake" passes; "/cake", "Food\cake",
// "../cake" and "C:cake" are refused. The search for two dots covers the whole string, so a
// harmless name such as "a..b" is refused too. The cast to unsigned char is needed because isalpha
// has undefined behaviour for negative char values.
bool ZovRuntimeObjectCreator::IsSafeTemplatePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find("..") != std::string::npos)
        return false;
    // "C:..." names a drive, whatever follows.
    return !(path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
}

// The path is checked before the folder is put in front of it, since the joined string would no
// longer show a leading slash or a drive letter at its start. Both failures log one error and
// return null, so callers need not log again.
std::shared_ptr<platform::Template> ZovRuntimeObjectCreator::LoadObjectTemplate(const std::string& path) {
    if (!IsSafeTemplatePath(path)) {
        Log::Error("ZovRuntimeObjectCreator: template path \"", path, "\" refused: it must stay below ",
                   Constants::ResourceTemplateObjects);
        return nullptr;
    }
    const std::string full = std::string(Constants::ResourceTemplateObjects) + path;
    auto objTemplate = platform::Resources::Load<platform::Template>(full);
    if (!objTemplate) Log::Error("ZovRuntimeObjectCreator: no template ", full, "; nothing created");
    return objTemplate;
}

// Loads at request time rather than at build time, so a bad path is logged where it was asked for.
// A failed request is queued only when it has an action to notify; it then carries the missing
// flag, which makes OnUpdateDone skip Build and its second error.
void ZovRuntimeObjectCreator::CreatePendingZovObject(const std::string& path, ZovUnmoveColliderPart* place,
                                                     platform::Vector2 localPos, const std::string& nameTag,
                                                     bool useParticle, bool autoRelease,
                                                     std::function<void(ZovObject*)> onCreated) {
    auto objTemplate = LoadObjectTemplate(path);
    if (!objTemplate) {
        // Already logged by its path; the caller still hears of the failure when the queue is built.
        if (onCreated)
            m_pendingData.push_back(PendingData{nullptr, place, localPos, nameTag, useParticle, autoRelease,
                                                std::move(onCreated), true});
        return;
    }
    CreatePendingZovObject(std::move(objTemplate), place, localPos, nameTag, useParticle, autoRelease,
                           std::move(onCreated));
}

ZovObject* ZovRuntimeObjectCreator::CloneZovObject(const std::string& path, ZovUnmoveColliderPart* place,
                                                   platform::Vector2 localPos, bool useParticle, bool autoRelease) {
    auto objTemplate = LoadObjectTemplate(path);
    if (!objTemplate) return nullptr;
    return CloneZovObject(objTemplate, place, localPos, "", useParticle, autoRelease);
}

// Null has two meanings here: the build failed, or it was put off until OnUpdateDone. The
// postponed request carries no onCreated action, so a caller that needs the later object has to
// use CreatePendingZovObject itself.
ZovObject* ZovRuntimeObjectCreator::CloneZovObject(const std::shared_ptr<platform::Template>& objTemplate,
                                                   ZovUnmoveColliderPart* place, platform::Vector2 localPos,
                                                   const std::string& nameTag, bool useParticle, bool autoRelease) {
    ZovGameController* game = m_gameController.Get();
    // Building now would add an object to the scene in the middle of the walk, so the request
    // waits until the walk is over.
    if (game && game->IsWalkingObjects()) {
        Log::Warning("ZovRuntimeObjectCreator: ", nameTag.empty() ? std::string("an object") : nameTag,
                     " asked for while the scene walks its objects; created after this frame's updates");
        CreatePendingZovObject(objTemplate, place, localPos, nameTag, useParticle, autoRelease);
        return nullptr;
    }
    return Build(objTemplate, place, localPos, nameTag, useParticle, autoRelease);
}

// Joins the tag and a generated part, for example "cup_" and "17" into "cup_17", and draws another
// while the scene already has an object of that name. Without a persister the bare tag is returned
// unchecked, and without a game controller the first generated name is taken. The retry limit
// bounds the loop; when it is reached, the last name drawn is returned even if it is taken.
std::string ZovRuntimeObjectCreator::UnusedName(const std::string& nameTag) {
    ZovPersister* persister = m_persister.Get();
    ZovGameController* game = m_gameController.Get();
    std::string name = nameTag + (persister ? persister->GenerateName() : std::string());
    // A counter reset (or an old save) can hand out a number an object of the scene already has.
    for (int tries = 0; persister && game && game->GetObjectById(name) && tries < 1000000; ++tries) {
        Log::Warning("ZovRuntimeObjectCreator: name ", name, " is taken; trying the next number");
        name = nameTag + persister->GenerateName();
    }
    return name;
}

// The shared last step of direct and queued creation. The order matters: name, setup and
// initialisation, controllers, parent, position, then effects. Returns null when there is no
// template, no play object on its root, or no clone.
ZovObject* ZovRuntimeObjectCreator::Build(const std::shared_ptr<platform::Template>& objTemplate,
                                          ZovUnmoveColliderPart* place, platform::Vector2 localPos,
                                          const std::string& nameTag, bool useParticle, bool autoRelease) {
    Node* prototype = objTemplate ? objTemplate->root() : nullptr;
    if (!objTemplate) {
        Log::Error("ZovRuntimeObjectCreator: no template given; nothing created");
        return nullptr;
    }
    // The template's own root is examined before anything is instantiated, so an unsuitable
    // template leaves no stray node in the scene.
    if (!prototype || !prototype->GetComponent<ZovObject>()) {
        Log::Warning("ZovRuntimeObjectCreator: template ", platform::AssetLoader<platform::Template>::PathOf(*objTemplate),
                     " has no play object on its root; nothing created");
        return nullptr;
    }
    ZovGameController* game = m_gameController.Get();
    Node* parent = game ? game->DragLayer() : nullptr;
    Node* clone = platform::Instantiate(*objTemplate, parent);
    ZovObject* obj = clone ? clone->GetComponent<ZovObject>() : nullptr;
    if (!obj) return nullptr;
    // Named before ZovObjSetup and InitObject, so both already see the final name.
    clone->SetName(UnusedName(nameTag));
    // With no game controller there is nothing to wire into: the named clone is returned without
    // initialisation, placement or effects.
    if (!game) return obj;

    game->ZovObjSetup(obj);
    obj->InitObject(game->SceneStarter(), game);
    obj->AfterInit(game);
    if (auto* collision = dynamic_cast<ZovCollisionController*>(game->GetController(Kind::Collision)))
        collision->OnAddNewZovObject(obj);
    // A place counts only if its part also leads to an unmove collider, whose owner becomes the
    // new parent object; otherwise the object goes to the drag layer. With no layer controller,
    // the clone is simply hung below the place's node, if one was given.
    if (auto* layer = dynamic_cast<ZovLayerController*>(game->GetController(Kind::Layer))) {
        ZovUnmoveCollider* placeCollider = place ? place->UnmoveCollider() : nullptr;
        if (place && placeCollider)
            layer->ChangeParent(obj, placeCollider->Owner(), place->node(), 0, "last", true);
        else
            layer->ToDragLayer(obj, true);
    } else if (place) {
        clone->SetParent(place->node(), false);
    }
    // Set after the parent is final, because localPos is measured in that parent's space; set
    // earlier, it would refer to the drag layer instead. Depth is reset to 0.
    clone->SetLocalPosition(platform::Vector3{localPos.x, localPos.y, 0});
    AddToUnmoveColliderPart(obj, place);
    // Both effects need measured part data and the general particle pool; if either is missing the
    // object appears without them.
    if (useParticle && obj->Parts().Data)
        if (auto* pool = dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get())) {
            pool->PlayParticle("smokePop", obj, true, -1);
            pool->PlayParticle("Sparkle", obj, true, -1);
        }
    // Only the first component that can jump is started; the break keeps a second one from
    // launching the same object again.
    if (autoRelease)
        for (auto& c : obj->ComponentSystem().Components())
            if (auto* jumper = dynamic_cast<IJumpable*>(c.Get())) {
                jumper->Jump();
                break;
            }
    return obj;
}

// Records where the object rests, as if it had been put there by play. A place part is recorded
// with the collision controller, together with the object's move collider part; a surface part is
// recorded with the gravity controller. Any other kind of part, or a missing argument or
// controller, records nothing.
void ZovRuntimeObjectCreator::AddToUnmoveColliderPart(ZovObject* created, ZovUnmoveColliderPart* part) {
    ZovGameController* game = m_gameController.Get();
    if (!created || !part || !game) return;
    if (auto* placePart = dynamic_cast<ZovPlaceColliderPart*>(part)) {
        auto* mover = created->node()->GetComponent<ZovMoveCollider>();
        auto* collision = dynamic_cast<ZovCollisionController*>(game->GetController(Kind::Collision));
        if (mover && collision) collision->AddLastStickedData(placePart, mover->m_moveCollideableData.m_moveColliderPart.Get());
    } else if (auto* surfacePart = dynamic_cast<ZovSurfacePart*>(part)) {
        if (auto* gravity = dynamic_cast<ISurfaceRestRecorder*>(game->GetController(Kind::Gravity)))
            gravity->AddLastSurfaceData(created, surfacePart);
    }
}

// With add set, siblingIndex is not used for instantiation: -1 is passed instead, while the layer
// controller still receives both the index and the flag. The name is used as given, with no check
// that it is unique.
Node* ZovRuntimeObjectCreator::CloneObject(const Node* source, Node* parent, const std::string& name, int siblingIndex,
                                           bool add) {
    if (!source) return nullptr;
    Node* clone = platform::Instantiate(source, parent, add ? -1 : siblingIndex);
    if (!clone) return nullptr;
    clone->SetName(name);
    ZovGameController* game = m_gameController.Get();
    if (auto* layer = game ? dynamic_cast<ZovLayerController*>(game->GetController(Kind::Layer)) : nullptr)
        layer->AddNewObject(clone, siblingIndex, add);
    return clone;
}

// The layer controller has to let go of the node first, while the pointer is still valid; after
// DestroyImmediate it could not be handed over.
void ZovRuntimeObjectCreator::DestroyObject(Node* object, bool resort) {
    if (!object) return;
    ZovGameController* game = m_gameController.Get();
    if (auto* layer = game ? dynamic_cast<ZovLayerController*>(game->GetController(Kind::Layer)) : nullptr)
        layer->RemoveObject(object, resort);
    platform::Object::DestroyImmediate(object);
}

std::shared_ptr<platform::Material> ZovRuntimeObjectCreator::CloneMaterial(
    const std::shared_ptr<platform::Material>& material) {
    return material ? material->Clone() : nullptr;
}

// Takes the caller's own pointer by reference and empties it, so a repeated call finds null and
// returns. Other holders of the same material keep their pointers.
void ZovRuntimeObjectCreator::DestroyMaterials(std::shared_ptr<platform::Material>& material) {
    if (!material) return;
    platform::Material::Destroy(material);
    material.reset();
}
