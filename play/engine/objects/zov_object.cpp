/*
 * Assembles a play object from its scene nodes and then passes the scene's life cycle on to its
 * components. Setup builds the companions and files the components found; InitObject links the
 * object into the tree and initialises them; AfterInit and OnStartGame are further passes over the
 * same bag. Per-frame updates go through a separate list of updateable components, events through
 * the bag's active entries. Both of these walks fix their extent at the start, so components added
 * meanwhile wait for the next round.
 */
#include "play/engine/objects/zov_object.h"

#include <algorithm>

#include "framework/ext/scene/scene_node_ext.h"
#include "platform/core/cached_cast.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/i_active_component.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/scene/zov_scene_controller.h"
#include "tween/chain/i_tween.h"

using platform::Node;
using platform::Ref;

QLLBY_REGISTER_COMPONENT(ZovObject);

ZovObject::ZovObject() = default;
ZovObject::~ZovObject() = default;

void ZovObject::Describe(platform::Fields& f) { f.Field("m_bottom", m_bottom); }

void ZovObject::Setup() {
    Node* root = node();
    ObjectId = root->name();
    m_sortingGroup = root->GetComponent<platform::SortingGroup>();
    // The bag and the tweener have to be replaced before TakeComponents runs, because it files
    // into both; replacing them later would drop what was filed.
    m_componentSystem = std::make_unique<ZovObjectComponentsController>(this);
    m_rootTransform = std::make_unique<ZovObjectTransform>(root, this);
    m_parts = std::make_unique<ZovObjectParts>(root->FindChild("Parts"), this);
    m_parenting = std::make_unique<ZovObjectParenting>(this);
    m_tweener = std::make_unique<ZovTween>();
    m_motion = std::make_unique<ZovObjectMotion>(this);
    m_bottomPart.reset();
    if (platform::BoxCollider2D* box = m_bottom.Get()) m_bottomPart = std::make_unique<ZovObjectBottom>(box, this);
    PuffInto.clear();
    TakeComponents(root);
    // Returning false keeps the walk out of a child that has its own play object, so its
    // components are filed with that object and not with this one.
    SceneNodeExt::IterateChildren(root, [this](Node* child) {
        if (child->GetComponent<ZovObject>()) return false;
        TakeComponents(child);
        return true;
    });
}

void ZovObject::TakeComponents(Node* n) {
    // Refs over a snapshot: the node's list is not held while components are filed.
    // Most components are none of these kinds: a remembered miss spares the class-graph walk.
    std::vector<Ref<platform::Component>> comps;
    comps.reserve(n->components().size());
    for (auto& c : n->components()) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (auto* tween = platform::CachedCast<ITween>(c.Get())) Tweener().AddTween(TweenHandle(tween));
    for (auto& c : comps) {
        auto* comp = platform::CachedCast<IComponent>(c.Get());
        if (!comp) continue;
        // The owner is set before filing, so the kind filers that AddComponent runs get a
        // component that already has it.
        comp->SetOwner(this);
        ComponentSystem().AddComponent(n, comp);
        if (IUpdateableComponent* u = comp->UpdateableFace()) {
            // The search keeps a component from being listed, and so updated, twice per frame.
            const Ref<IUpdateableComponent> ref(u);
            if (std::find(m_updateableComps.begin(), m_updateableComps.end(), ref) == m_updateableComps.end())
                m_updateableComps.push_back(ref);
        }
    }
}

void ZovObject::InitObject(ISceneStarter* sceneStarter, ZovSceneController* controller) {
    m_sceneController = controller;
    m_gameController = platform::CachedCast<ZovGameController>(controller);
    // The search starts at the parent node, since starting at this node would find the object
    // itself. The link is made before the components initialise, so they can already ask for the
    // parent.
    if (Node* up = node()->parent())
        if (ZovObject* parent = up->GetComponentInParent<ZovObject>(true)) Parenting().SetParent(parent);
    // Plain auto takes a copy, so a component that adds others while initialising does not disturb
    // this loop; the added ones are not visited in this pass.
    const auto comps = ComponentSystem().Components();
    for (auto& r : comps) {
        IComponent* c = r.Get();
        if (!c) continue;
        // The id is the component's type name and is set before InitComponent, which can therefore
        // rely on it.
        if (platform::Component* asComponent = c->ComponentFace()) c->SetComponentId(std::string(asComponent->TypeName()));
        c->InitComponent(sceneStarter, controller);
        if (controller) controller->RetainComponent(c);
    }
}

void ZovObject::AfterInit(ZovSceneController* controller) {
    const auto comps = ComponentSystem().Components();
    for (auto& r : comps) {
        IComponent* c = r.Get();
        if (!c) continue;
        c->AfterInitComponent();
        if (controller) controller->AfterRetainedComponent(c);
    }
}

void ZovObject::OnStartGame() {
    const auto comps = ComponentSystem().Components();
    for (auto& r : comps)
        if (IComponent* c = r.Get()) c->OnStartGame();
}

// The list only grows: walking the entries there at the start, by index, is the snapshot walk
// without copying it every frame.
void ZovObject::UpdateObject(float dt) {
    for (size_t i = 0, n = m_updateableComps.size(); i < n; ++i)
        if (IUpdateableComponent* c = m_updateableComps[i].Get()) c->UpdateComponent(dt);
    // Tweens and then motion step after the components, so both run on the state the components
    // left in this frame.
    Tweener().Update(dt);
    Motion().UpdateMotion(dt);
}

void ZovObject::LateUpdateObject(float dt) {
    for (size_t i = 0, n = m_updateableComps.size(); i < n; ++i)
        if (IUpdateableComponent* c = m_updateableComps[i].Get()) c->LateUpdateComponent(dt);
}

void ZovObject::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // Offered to the components filed when the event arrives: a receiver may add components or
    // destroy objects while handling it. The lists only grow, so their sizes now are that snapshot.
    const auto& entries = ComponentSystem().ActiveComps();
    // Up to 16 nodes are counted in a stack array, which spares an allocation per event; with 17
    // or more the sizes go to the heap vector.
    constexpr size_t kOnStack = 16;
    size_t onStack[kOnStack];
    std::vector<size_t> onHeap;
    const size_t count = entries.size();
    size_t* sizes = onStack;
    if (count > kOnStack) {
        onHeap.resize(count);
        sizes = onHeap.data();
    }
    for (size_t e = 0; e < count; ++e) sizes[e] = entries[e].components.size();
    // Entries are indexed afresh at each step because a receiver that adds a component may make
    // the vectors reallocate. If a node held 2 components at the start and the first adds a third,
    // the third does not hear this event.
    for (size_t e = 0; e < count; ++e)
        for (size_t i = 0; i < sizes[e]; ++i)
            if (IActiveComponent* c = entries[e].components[i].Get()) c->OnReceiveEvent(ev, scope);
}

bool ZovObject::IsSibling(const ZovObject* other) const {
    if (!other) return false;
    // Parenting() is not const, as it may create the companion on first use, hence the casts.
    ZovObject* self = const_cast<ZovObject*>(this);
    const ZovObject* senderParent = const_cast<ZovObject*>(other)->Parenting().Parent();
    const ZovObject* myParent = self->Parenting().Parent();
    // Relatives count as well as true siblings. For a cup and a plate under a parentless tray: cup
    // to plate matches by the shared parent, cup to tray because the receiver is the sender's
    // parent, and tray to cup through the last return. Two parentless objects do not match, since
    // a null parent never equals the sender.
    if (senderParent) return senderParent == this || myParent == senderParent;
    return myParent == other;
}

int ZovObject::LayerSortingOrder() const {
    platform::SortingGroup* g = m_sortingGroup.Get();
    return g ? g->sortingOrder() : 0;
}

void ZovObject::SetLayerSortingOrder(int order) {
    if (platform::SortingGroup* g = m_sortingGroup.Get()) g->SetSortingOrder(std::max(order, 0));
}
