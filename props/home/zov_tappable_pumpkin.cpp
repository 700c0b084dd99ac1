/*
 * Steps a pumpkin through a list of face sprites, one per tap. OnTap picks the next index and
 * plays the first tween; when that ends the face is swapped through SetScluptingResource, and a
 * second tween then clears m_isBusy. Taps and dragged items are ignored for that whole time.
 * SetScluptingResource also keeps m_index in step with the path shown, with -1 for a path outside
 * the list.
 */
#include "props/home/zov_tappable_pumpkin.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovTappablePumpkin);

void ZovTappablePumpkin::Describe(platform::Fields& f) {
    ZovPumpkin::Describe(f);
    QLLBY_FIELDS(f, m_defaultPath, m_pathList, m_scaleMod);
}

void ZovTappablePumpkin::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovPumpkin::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovTappablePumpkin::AfterInitComponent() { SetScluptingResource(m_defaultPath); }

void ZovTappablePumpkin::SetScluptingResource(const std::string& path) {
    ZovPumpkin::SetScluptingResource(path);
    platform::SpriteRenderer* face = m_scluptingRenderer.Get();
    platform::Node* holder = face ? face->node()->parent() : nullptr;
    // Finds the first match, so the paths should be distinct. With A, B, A, C the step to index 2
    // would set m_index back to 0, and C would not be reached by stepping.
    const auto found = std::find(m_pathList.begin(), m_pathList.end(), path);
    if (found != m_pathList.end()) {
        if (face) face->SetSprite(platform::Resources::Load<platform::Sprite>(path));
        if (holder) holder->SetLocalScale({1, 1, 1});
        m_index = static_cast<int>(found - m_pathList.begin());
    } else {
        // A path outside the list has its holder scaled by m_scaleMod; list faces go back to scale
        // 1.
        if (holder) holder->SetLocalScale({m_scaleMod, m_scaleMod, 1});
        m_index = -1;
    }
}

void ZovTappablePumpkin::OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    // Keeps the base class's drag handling out of a running change, whose callback still has to
    // read m_index.
    if (m_isBusy) return;
    ZovPumpkin::OnItemDragged(moveCollider, colliderData);
}

void ZovTappablePumpkin::OnTap(platform::Collider2D*) {
    // An empty face list has nothing to step to.
    if (m_isBusy || m_pathList.empty()) return;
    const int count = static_cast<int>(m_pathList.size());
    // Off the list, the first tap picks a random face; after that taps go in order and wrap, so
    // with 3 faces index 2 is followed by 0.
    m_index = m_index == -1 ? platform::Random::Range(0, count) : (m_index + 1) % count;
    m_isBusy = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kTapSfx, Owner() ? Owner()->node() : node());
    platform::Ref<ZovTappablePumpkin> self(this);
    PlayTween(kChangeTween, [self] {
        ZovTappablePumpkin* p = self.Get();
        if (!p) return;
        // m_index has pointed at the new face since the tap, but the sprite changes only here,
        // between the two tweens.
        p->SetScluptingResource(p->m_pathList[static_cast<size_t>(p->m_index)]);
        p->PlayTween(kAfterChangeTween, [self] {
            if (ZovTappablePumpkin* q = self.Get()) q->m_isBusy = false;
        });
    });
}

void ZovTappablePumpkin::PlayTween(const std::string& id, std::function<void()> onComplete) {
    ZovObject* owner = Owner();
    // A true result leaves onComplete to the tween's end. Otherwise it is called directly below,
    // so an object with neither tween changes its face within the tap and does not stay busy.
    if (owner && owner->Tweener().PlayExistingTween(id, [onComplete] { onComplete(); })) return;
    onComplete();
}
