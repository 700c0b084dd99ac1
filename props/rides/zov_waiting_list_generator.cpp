/*
 * Collects the tickets under m_ticketPlace as a hidden, masked queue, then lets each accepted tap
 * take the front one and slide it from m_basePos to m_targetPos. m_isAnimating holds the id of the
 * sliding ticket: it blocks further taps, goes into the save, and tells OnStartGame which ticket
 * to lay out after a load. UpdateComponent has to keep running for the slide to advance and end.
 */
#include "props/rides/zov_waiting_list_generator.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/rides/part_masking.h"
#include "props/rides/zov_waiting_list_text.h"
#include "props/rides/zov_waiting_list_ticket.h"

QLLBY_REGISTER_COMPONENT(ZovWaitingListGenerator);

void ZovWaitingListGenerator::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_ticketPlace, m_basePos, m_targetPos, m_text);
}

void ZovWaitingListGenerator::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Keeps a repeated init from queuing the same tickets twice.
    m_tickets.clear();
    platform::Node* place = m_ticketPlace.Get();
    if (!place) return;
    for (const auto& child : place->children()) {
        auto* ticket = child->GetComponent<ZovObject>();
        if (!ticket) continue;
        rides::MaskParts(ticket, true);
        child->SetActive(false);
        // Child order becomes dispensing order.
        m_tickets.emplace_back(ticket);
    }
}

void ZovWaitingListGenerator::LoadState(const ZovWaitingListGeneratorSaveModel& model) {
    if (!model.m_animating.empty()) m_isAnimating = model.m_animating;
}

void ZovWaitingListGenerator::OnStartGame() {
    platform::Node* place = m_ticketPlace.Get();
    if (place && !m_isAnimating.empty())
        for (const auto& child : place->children()) {
            auto* ticket = child->GetComponent<ZovObject>();
            if (!ticket || ticket->ObjectId != m_isAnimating) continue;
            // Saved while sliding out: it lies where the slide ends.
            child->SetLocalPosition({m_targetPos.x, m_targetPos.y, child->localPosition().z});
            child->SetActive(true);
            rides::MaskParts(ticket, false);
            // InitComponent queued this ticket too; left in, it would be dispensed a second time.
            std::erase_if(m_tickets, [&](const auto& t) { return t.Get() == ticket; });
            break;
        }
    // Cleared even when no ticket matched, since a leftover id would block OnTap for good.
    m_isAnimating.clear();
}

void ZovWaitingListGenerator::OnTap(platform::Collider2D*) {
    if (!IsActive() || m_tickets.empty() || !m_isAnimating.empty()) return;
    ZovObject* ticket = m_tickets.front().Get();
    // Taken out before the null check, so a ticket that no longer exists uses up one tap and
    // cannot block the queue.
    m_tickets.erase(m_tickets.begin());
    if (!ticket) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("printer");
    m_isAnimating = ticket->ObjectId;
    platform::Node* root = ticket->node();
    root->SetActive(true);
    ticket->IsInAction = true;
    auto* number = ticket->ComponentSystem().GetComponent<ZovWaitingListTicket>();
    if (ZovWaitingListText* display = m_text.Get(); display && number) display->SetText(number->m_index);
    m_mover = std::make_unique<InterpolationVec2>(Timing(kSlideTime, Easing::OutQuad), m_basePos, m_targetPos, true);
    // The callback may outlast the ticket, so it keeps a Ref and looks the object up on each call.
    const platform::Ref<ZovObject> slid(ticket);
    m_mover->OnDone = [this] { m_mover.reset(); };
    m_mover->OnLerp = [this, slid](platform::Vector2 at) {
        ZovObject* t = slid.Get();
        if (!t) return;
        // An empty m_mover means OnDone has run, so this call finishes the ticket instead of
        // moving it.
        if (!m_mover) {
            EndSlide(t);
            return;
        }
        platform::Node* n = t->node();
        n->SetLocalPosition({at.x, at.y, n->localPosition().z});
    };
}

void ZovWaitingListGenerator::EndSlide(ZovObject* ticket) {
    m_isAnimating.clear();
    ticket->IsInAction = false;
    rides::MaskParts(ticket, false);
}

void ZovWaitingListGenerator::UpdateComponent(float dt) {
    if (m_mover) m_mover->Run(dt);
}

// Between slides the id is empty, and LoadState ignores an empty one.
ZovWaitingListGeneratorSaveModel ZovWaitingListGenerator::SaveState(ObjectData*, bool) { return {m_isAnimating}; }
