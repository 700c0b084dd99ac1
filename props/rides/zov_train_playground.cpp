/*
 * Runs a train through one round trip per button press: from the start position to local x 0, a
 * wait there, on to the end position, then a jump back to the start. PressedTrigger only sets the
 * state; UpdateComponent does the moving, using m_isMoving for the whole trip and m_isLeaving for
 * its second half. The colliders are open only between arrival and departure, by adding or
 * removing this component as their disabler.
 */
#include "props/rides/zov_train_playground.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "props/rides/zov_train_button_trigger.h"

QLLBY_REGISTER_COMPONENT(ZovTrainPlayground);

void ZovTrainPlayground::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_button, m_train, m_wheelParent, m_startPosition, m_endPosition);
}

void ZovTrainPlayground::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovTrainPlayground::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    if (ZovTrainButtonTrigger* button = m_button.Get()) {
        // The listener stays in the button's list, so it tests this reference on each call instead
        // of assuming the playground still exists.
        platform::Ref<ZovTrainPlayground> self(this);
        button->OnPressTrigger.push_back([self] {
            if (self) self->PressedTrigger();
        });
    }
    // Multiplying by this sign makes the distance ahead positive whichever way the train runs:
    // from -10 to 10 it is 1, from 10 to -10 it is -1.
    m_direction = m_endPosition >= m_startPosition ? 1 : -1;
}

void ZovTrainPlayground::OnStartGame() {
    ZovComponentActive::OnStartGame();
    // Cleared first so that a second start does not list the wheels twice.
    m_wheels.clear();
    if (platform::Node* parent = m_wheelParent.Get())
        for (const auto& ref : parent->children()) {
            platform::Node* wheel = ref.Get();
            auto* sprite = wheel ? wheel->GetComponent<platform::SpriteRenderer>() : nullptr;
            if (!sprite) continue;
            const platform::Vector3 size = sprite->bounds().size();
            // Averages width and height, so a sprite measuring 1.0 by 1.2 is stored as 1.1.
            m_wheels.emplace_back(wheel, (size.x + size.y) * 0.5f);
        }
    PutAt(m_startPosition);
    SetCollidersOpen(false);
}

void ZovTrainPlayground::PressedTrigger() {
    // m_isMoving stays true during the wait at the station, so presses are ignored until the train
    // is back at its start.
    if (m_isMoving) return;
    m_isMoving = true;
    m_isLeaving = false;
    m_standbyCtr = kStandbyTime;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("truck", Owner() ? Owner()->node() : node());
}

void ZovTrainPlayground::UpdateComponent(float dt) {
    platform::Node* train = m_train.Get();
    if (!train || !m_isMoving) return;
    const float step = kMoveSpeed * dt;
    if (!m_isLeaving) {
        // The station is local x 0. From -10 with direction 1 this gives 10, and it reaches 0 on
        // arrival, which hands over to the standby countdown.
        const float remaining = (0 - train->localPosition().x) * m_direction;
        if (remaining > 0) {
            TurnWheels(std::min(remaining, step));
            if (step < remaining) {
                MoveBy(step);
            } else {
                PutAt(0);
                SetCollidersOpen(true);
            }
        } else if (m_standbyCtr > 0) {
            // The train departs on the update after the one in which the counter runs out.
            m_standbyCtr -= dt;
        } else {
            m_isLeaving = true;
            SetCollidersOpen(false);
            if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("truck", Owner() ? Owner()->node() : node());
        }
    }
    // When departure has just been set above, the same update carries on and makes the first move
    // out.
    if (!m_isLeaving) return;
    const float remaining = (m_endPosition - train->localPosition().x) * m_direction;
    // True one update after the train was put on the end position, so it is placed there once
    // before it jumps back to the start.
    if (remaining <= 0) {
        m_isMoving = false;
        m_isLeaving = false;
        PutAt(m_startPosition);
        return;
    }
    // The wheels turn by the distance really covered, which on the last step can be shorter than a
    // full step.
    TurnWheels(std::min(remaining, step));
    if (step < remaining)
        MoveBy(step);
    else
        PutAt(m_endPosition);
}

void ZovTrainPlayground::MoveBy(float distance) {
    // Not tested for null here, because UpdateComponent, the only caller, has already checked the
    // train.
    platform::Node* train = m_train.Get();
    platform::Vector3 p = train->localPosition();
    p.x += distance * m_direction;
    train->SetLocalPosition(p);
}

void ZovTrainPlayground::PutAt(float x) {
    platform::Node* train = m_train.Get();
    if (!train) return;
    platform::Vector3 p = train->localPosition();
    p.x = x;
    train->SetLocalPosition(p);
}

void ZovTrainPlayground::TurnWheels(float distance) {
    for (auto& [ref, size] : m_wheels) {
        platform::Node* wheel = ref.Get();
        // A size of zero would divide by zero below.
        if (!wheel || size <= 0) continue;
        platform::Vector3 e = wheel->localEulerAngles();
        e.z += distance / (2 * platform::Mathf::PI * size) * 360 * m_direction;
        wheel->SetLocalEulerAngles(e);
    }
}

void ZovTrainPlayground::SetCollidersOpen(bool open) {
    ZovObject* owner = Owner();
    if (!owner) return;
    std::vector<ZovUnmoveCollider*> seen;
    auto treat = [&](ZovUnmoveCollider* c) {
        // With several colliders on the owner the objects below are walked once for each, so the
        // list keeps every collider to a single add or remove per call.
        if (!c || std::find(seen.begin(), seen.end(), c) != seen.end()) return;
        seen.push_back(c);
        if (open)
            c->RemoveDisabler(this);
        else
            c->AddDisabler(this, true);
    };
    const std::vector<ZovUnmoveCollider*> own = owner->ComponentSystem().GetComponents<ZovUnmoveCollider>();
    for (ZovUnmoveCollider* collider : own) {
        treat(collider);
        for (ZovObject* below : owner->node()->GetComponentsInChildren<ZovObject>(true)) {
            if (below == owner) continue;
            for (ZovUnmoveCollider* c : below->ComponentSystem().GetComponents<ZovUnmoveCollider>()) treat(c);
        }
    }
}
