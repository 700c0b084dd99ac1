/*
 * Feeds a sheet into a shredder once it has been stuck to one. OnSticked marks the paper as in
 * action, starts the shake and builds a downward move; UpdateComponent runs that move; its OnDone
 * stops the shake and hands the paper over to be trashed. The paper is on the destruction
 * controller's list of trash in progress from start to finish.
 */
#include "props/home/zov_paper.h"

#include <algorithm>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/home/home_services.h"
#include "props/home/zov_shredder.h"

QLLBY_REGISTER_COMPONENT(ZovPaper);

void ZovPaper::Describe(platform::Fields& f) { ZovComponentActive::Describe(f); }

void ZovPaper::OnSticked(ZovPlaceColliderPart* placeColliderPart) {
    // Matches the start of the name whatever its case, so part names with a suffix also count.
    if (!home::StartsWithNoCase(home::PartName(placeColliderPart), kShredderPlace)) return;
    ZovShredder* shredder = home::ComponentOf<ZovShredder>(home::OwnerOf(placeColliderPart));
    ZovObject* paper = Owner();
    if (!shredder || !paper) return;
    paper->IsInAction = true;
    // Used up from here on: a scene change now throws it away with nothing to show for it.
    paper->PuffInto.push_back("");
    ZovGameController* game = GameController();
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction))
             : nullptr;
    if (destruction) destruction->AddTrashProgressing(paper);
    shredder->StartShake();
    float height = 0;
    if (platform::Node* parts = paper->node()->FindChild("Parts"))
        for (auto* r : parts->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
            // Draws the sheet just where a sprite mask covers it, so it vanishes as it slides out
            // of the mask.
            r->SetMaskInteraction(platform::SpriteMaskInteraction::VisibleInsideMask);
            height = std::max(height, r->bounds().size().y);
        }
    const platform::Vector3 from = paper->node()->localPosition();
    // The drop is the tallest sprite's height plus 1, so the sheet clears its own length: from y 5
    // with a height of 2 it ends at 2.
    m_mover = std::make_unique<InterpolationVec2>(platform::Vector2{from.x, from.y},
                                                  platform::Vector2{from.x, from.y - (height + 1)}, kShredTime);
    const platform::Ref<platform::Node> target(paper->node());
    // Moves x and y but puts back the starting z, which keeps the sheet's depth.
    m_mover->OnLerp = [target, z = from.z](platform::Vector2 v) {
        if (platform::Node* n = target.Get()) n->SetLocalPosition({v.x, v.y, z});
    };
    m_mover->OnDone = [self = platform::Ref<ZovPaper>(this), shredderRef = platform::Ref<ZovShredder>(shredder)] {
        ZovPaper* me = self.Get();
        ZovShredder* s = shredderRef.Get();
        // Either object may be gone by the time the move ends; without the paper there is nothing
        // left to finish.
        if (!me || !me->Owner()) return;
        if (s) s->StopShake();
        ZovGameController* g = me->GameController();
        if (auto* d =
                g ? dynamic_cast<ZovDestructionController*>(g->GetController(ComponentControllerKind::Destruction))
                  : nullptr)
            d->RemoveTrashProgressing(me->Owner());
        // If the shredder has gone meanwhile, the paper is still trashed directly.
        if (s)
            s->TrashPaper(me->Owner());
        else
            home::Trash(g, me->Owner());
    };
}

void ZovPaper::UpdateComponent(float dt) {
    // The mover is dropped here, after Run has returned, and not in OnDone, which would destroy
    // the callback while it was running.
    if (m_mover && !m_mover->Run(dt)) m_mover.reset();
}
