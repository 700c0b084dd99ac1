/*
 * Tracks the presents and papers lying on a surface and, once both lists have an entry, wraps one
 * pair into a box. Landing adds to the lists and calls DoCheck, which picks the pair; dragging an
 * object away removes it. SpawnObject only asks for the box, and its callback finishes the work
 * through DestroyComposition, which puts the present in and trashes the paper. m_isSpawning spans
 * that wait, so no second box is started meanwhile.
 */
#include "props/general/zov_gift_wrapper_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/i_gravityable.h"
#include "props/general/zov_gift_box.h"
#include "props/general/zov_wrapable_gift.h"
#include "props/general/zov_wrapper_gift.h"

QLLBY_REGISTER_COMPONENT(ZovGiftWrapperSurface);

void ZovGiftWrapperSurface::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spawnPlace);
}

void ZovGiftWrapperSurface::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
}

// Rebuilds both lists from the child nodes. It only fills them; wrapping starts with a landing.
void ZovGiftWrapperSurface::OnStartGame() {
    m_giftContentOnSurface.clear();
    m_giftWrapperOnSurface.clear();
    for (ZovWrapableGift* content : node()->GetComponentsInChildren<ZovWrapableGift>(false))
        if (content->IsActive()) m_giftContentOnSurface.emplace_back(content);
    for (ZovWrapperGift* paper : node()->GetComponentsInChildren<ZovWrapperGift>(false))
        m_giftWrapperOnSurface.emplace_back(paper);
}

void ZovGiftWrapperSurface::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    if (!obj) return;
    if (auto* content = obj->ComponentSystem().GetComponent<ZovWrapableGift>()) {
        m_giftContentOnSurface.emplace_back(content);
        DoCheck();
    }
    if (auto* paper = obj->ComponentSystem().GetComponent<ZovWrapperGift>()) {
        m_giftWrapperOnSurface.emplace_back(paper);
        DoCheck();
    }
}

void ZovGiftWrapperSurface::OnOtherObjectDrag(ZovObject* draggedObj) {
    if (!draggedObj) return;
    // An object without the component gives an empty reference. Testing content as well as the
    // search result keeps it from erasing an entry that is itself empty.
    const platform::Ref<ZovWrapableGift> content(draggedObj->ComponentSystem().GetComponent<ZovWrapableGift>());
    if (auto it = std::find(m_giftContentOnSurface.begin(), m_giftContentOnSurface.end(), content);
        content && it != m_giftContentOnSurface.end())
        m_giftContentOnSurface.erase(it);
    const platform::Ref<ZovWrapperGift> paper(draggedObj->ComponentSystem().GetComponent<ZovWrapperGift>());
    if (auto it = std::find(m_giftWrapperOnSurface.begin(), m_giftWrapperOnSurface.end(), paper);
        paper && it != m_giftWrapperOnSurface.end())
        m_giftWrapperOnSurface.erase(it);
}

void ZovGiftWrapperSurface::DoCheck() {
    // Objects destroyed while on the surface leave empty references, which would otherwise count
    // as a present or a paper.
    std::erase_if(m_giftContentOnSurface, [](const auto& c) { return !c; });
    std::erase_if(m_giftWrapperOnSurface, [](const auto& p) { return !p; });
    if (m_isSpawning || m_giftContentOnSurface.empty() || m_giftWrapperOnSurface.empty()) return;
    // The last entry of each list is taken: with papers A and then B on the surface, a landing
    // present is wrapped in B.
    const platform::Ref<ZovWrapableGift> content = m_giftContentOnSurface.back();
    const platform::Ref<ZovWrapperGift> paper = m_giftWrapperOnSurface.back();
    SpawnObject(paper->m_wrapIntoBoxObjectPath, content, paper);
}

void ZovGiftWrapperSurface::SpawnObject(const std::string& path, platform::Ref<ZovWrapableGift> content,
                                        platform::Ref<ZovWrapperGift> paper) {
    ZovGameController* game = m_gameController.Get();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    if (!creator) return;
    // Set before the request because the callback clears it. Set afterwards, it would stay true if
    // the callback ran inside the call.
    m_isSpawning = true;
    // Takes the text after the last slash, so "props/box" gives "box". Without a slash
    // find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole path.
    const std::string tag = path.substr(path.find_last_of('/') + 1);
    // The callback holds references, not raw pointers, because the surface, the present or the
    // paper may be gone when the box arrives. A missing present leaves the box empty.
    creator->CreatePendingZovObject(
        path, m_spawnPlace.Get(), {0, 0}, tag, true, false,
        [self = platform::Ref<ZovGiftWrapperSurface>(this), content, paper](ZovObject* box) {
            ZovGiftWrapperSurface* me = self.Get();
            if (!me) return;
            // Cleared before the box is checked, so a failed build does not block later wrapping.
            me->m_isSpawning = false;
            // Nothing is used up without a box.
            if (!box) return;
            if (ZovObjectBottom* bottom = box->Bottom()) {
                platform::Node* n = box->node();
                // Raises the box by the depth of its bottom point: a y of -0.4 puts the node at
                // 0.4. The z is kept.
                n->SetLocalPosition({0, std::fabs(bottom->NormalizedBottomPos.y), n->localPosition().z});
            }
            me->DestroyComposition(content.Get(), paper.Get(), box);
        });
}

void ZovGiftWrapperSurface::DestroyComposition(ZovWrapableGift* content, ZovWrapperGift* paper, ZovObject* box) {
    if (content) {
        // The present lives on inside the box.
        std::erase(m_giftContentOnSurface, platform::Ref<ZovWrapableGift>(content));
        if (auto* gift = box->ComponentSystem().GetComponent<ZovGiftBox>()) gift->InsertGift(content->Owner());
    }
    if (!paper) return;
    // The paper leaves the list before it is trashed, so a later DoCheck cannot pick it.
    std::erase(m_giftWrapperOnSurface, platform::Ref<ZovWrapperGift>(paper));
    ZovGameController* game = m_gameController.Get();
    ZovObject* paperObj = paper->Owner();
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    if (!paperObj || !destruction) return;
    paperObj->PuffInto.push_back(box->ObjectId);
    destruction->ToTrash(paperObj);
}
