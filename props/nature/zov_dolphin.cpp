/*
 * Drives a fish that leaves its normal swimming to leap along a route. DoAttract fetches a route,
 * and while one is pending MoveUpdate hands over to AttractionUpdate, which runs up to the start,
 * flies the arc and then dives. The dive starts the Levelling routine, which turns the body flat,
 * waits for the launch height, drops the finished route and sets the cooldown. m_isAttract is set
 * from launch until that routine ends, so it is false during the run-up.
 */
#include "props/nature/zov_dolphin.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/ext/value/float_ext.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/nature/zov_pool_show.h"

QLLBY_REGISTER_COMPONENT(ZovDolphin);

namespace {
#if defined(__clang__)
#define QLLBY_NO_SANITIZE_FUNCTION __attribute__((no_sanitize("function")))
#else
#define QLLBY_NO_SANITIZE_FUNCTION
#endif

platform::Vector3 LocalIn(const platform::Node* parent, const platform::Node* n) {
    // Route markers may sit under other nodes, so they are converted to the space in which the
    // dolphin's own local position is written.
    return parent ? parent->InverseTransformPoint(n->position()) : n->position();
}
}  // namespace

void ZovDolphin::Describe(platform::Fields& f) {
    ZovFish::Describe(f);
    QLLBY_FIELDS(f, m_reselectAttraction);
}

void ZovDolphin::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovFish::InitComponent(sceneStarter, sceneController);
}

void ZovDolphin::JoinShowOf(ZovUnmoveColliderPart* part) {
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    ZovObject* owner = collider ? collider->Owner() : nullptr;
    ZovPoolShow* show = owner ? owner->ComponentSystem().GetComponent<ZovPoolShow>() : nullptr;
    // A part that leads to no show leaves the earlier m_poolShow in place.
    if (!show) return;
    m_poolShow = show;
    show->AddDolphin(this);
}

void ZovDolphin::OnStartGame() {
    ZovFish::OnStartGame();
    // A dolphin that starts the game in water joins here, without waiting for OnColDeepWater.
    if (platform::BoxCollider2D* water = DeepWaterArea())
        JoinShowOf(water->node()->GetComponent<ZovUnmoveColliderPart>());
}

void ZovDolphin::OnColDeepWater(ZovUnmoveColliderPart* part) {
    ZovFish::OnColDeepWater(part);
    JoinShowOf(part);
}

void ZovDolphin::AfterStickToWater() { m_attractionCooldown = 0; }

void ZovDolphin::AfterDragCheck() {
    if (ZovPoolShow* show = m_poolShow.Get()) show->RemoveDolphin(this);
    m_currentAttraction.clear();
    if (platform::Node* body = m_bodyPart.Get()) body->SetLocalRotationZ(0);
    m_isAttract = false;
    // Left running, the routine would go on turning the body and would later set a cooldown for a
    // leap that was called off.
    if (m_afterAttractFixing) StopRoutine(m_afterAttractFixing);
    m_afterAttractFixing = {};
}

bool ZovDolphin::CanAttract() const { return m_attractionCooldown <= 0 && m_currentAttraction.empty(); }

void ZovDolphin::DoAttract() {
    ZovPoolShow* show = m_poolShow.Get();
    if (!CanAttract() || !show) return;
    // An empty answer simply leaves the dolphin swimming, and CanAttract stays true.
    m_currentAttraction = show->GetRandomAttractPosition(1);
}

void ZovDolphin::TargetingUpdate(float dt) {
    if (!m_currentAttraction.empty()) return;
    ZovFish::TargetingUpdate(dt);
    // Taking off at most what is left stops the cooldown at 0: 0.3 less a 0.5 s step gives 0. It
    // stands still while a route is pending.
    if (DeepWaterArea() && m_poolShow) m_attractionCooldown -= std::min(m_attractionCooldown, dt);
}

void ZovDolphin::PulseUpdate(float dt) {
    if (!m_isAttract) ZovFish::PulseUpdate(dt);
}

void ZovDolphin::MoveUpdate(float dt) {
    if (m_currentAttraction.empty())
        ZovFish::MoveUpdate(dt);
    else
        AttractionUpdate(dt);
    // Counted down outside the leap code, so a wave still expires after a drag has cleared the
    // route.
    if (platform::Node* wave = m_currentWave.Get()) {
        m_waveCtr -= dt;
        if (m_waveCtr <= 0) {
            ZovGameController* game = m_gameController.Get();
            if (IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr)
                creator->DestroyObject(wave, true);
            else
                platform::Object::Destroy(wave);
            m_currentWave = nullptr;
        }
    } else {
        m_currentWave = nullptr;
    }
}

void ZovDolphin::AttractionUpdate(float dt) {
    ZovObject* owner = Owner();
    const AttractAttribute& route = m_currentAttraction.front();
    if (!owner || !route.m_startPosition || !route.m_endPosition || !route.m_heightPosition) return;
    platform::Node* root = owner->node();
    const platform::Node* parent = root->parent();
    // Everything needed from the route is copied into locals before the dive, because the routine
    // started there erases the route from the list.
    const float sx = LocalIn(parent, route.m_startPosition.Get()).x;
    const float ex = LocalIn(parent, route.m_endPosition.Get()).x;
    const float topY = LocalIn(parent, route.m_heightPosition.Get()).y;
    const platform::Vector3 p = root->localPosition();
    const float x = p.x, y = p.y;
    const float h = owner->Parts().Data ? owner->Parts().Data->m_halfSize.y : 0;
    platform::Node* body = m_bodyPart.Get();

    if (!m_isAttract) {
        const float dx = sx - x;
        const float d = dx >= 0 ? 1.0f : -1.0f;
        if (body && dx != 0) body->SetLocalScale({d, 1, body->localScale().z});
        const float step = kRunUpFactor * m_movementSpeed * dt;
        // With speed 1 and a 0.02 s frame the step is 0.2: from 0.5 away the dolphin moves to 0.3,
        // then 0.1, and then launches, as the gap is no longer larger than a step.
        if (step < std::abs(dx)) {
            root->SetLocalPosition({x + d * step, y, p.z});
            return;
        }
        m_isAttract = true;
        m_attractionProgress = 0;
        if (body) body->SetLocalScale({ex - sx >= 0 ? 1.0f : -1.0f, 1, body->localScale().z});
        // Launch speed to just reach the marker's height, and the time to rise and fall back. A
        // height of 4.9 gives sqrt(2 * 9.8 * 4.9) = 9.8 and a flight of 2 s. The abs keeps the
        // root real if the marker lies lower.
        const float s = std::sqrt(2 * kGravity * std::abs(topY - y));
        m_verticalSpeed = s;
        m_attractionTime = 2 * s / kGravity;
        m_launchYPos = y;
        return;
    }

    float newX = x, newY = y;
    if (m_attractionProgress < 1) {
        // True while the body is within half its height of the launch level, on the way up and
        // again on the way down. A wave that is still alive holds back the next splash.
        if (m_launchYPos >= y - h && !m_currentWave) {
            ZovPoolShow* show = m_poolShow.Get();
            ZovGameController* game = m_gameController.Get();
            IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr;
            const std::shared_ptr<platform::Template> wave = show ? show->WaveTemplate() : nullptr;
            if (wave && wave->root() && creator && root->parent()) {
                platform::Node* made = creator->CloneObject(wave->root(), root->parent(), "wave_" + root->name(),
                                                            root->GetSiblingIndex() + 1, false);
                if (made) made->SetLocalPosition({x, m_launchYPos + h, 0});
                m_currentWave = made;
            }
            m_waveCtr = kWaveLife;
            // Comes after the wave is made, since the splash takes its position and scale from
            // m_currentWave.
            PlaySplash();
            if (SfxManager* sfx = m_sfxManager.Get())
                sfx->PlaySound(m_verticalSpeed > 0 ? "water_splash" : "heavy_water_splash", root);
        }
        // Capped so that progress ends at exactly 1; with a 2 s flight a 0.02 s frame adds 0.01. A
        // zero flight time finishes at once instead of dividing by zero.
        m_attractionProgress += m_attractionTime > 0 ? std::min(1 - m_attractionProgress, dt / m_attractionTime)
                                                     : 1 - m_attractionProgress;
        newY = y + m_verticalSpeed * dt;
        m_verticalSpeed -= kGravity * dt;
        newX = sx + (ex - sx) * std::clamp(m_attractionProgress, 0.0f, 1.0f);
        if (body) {
            // Pitch along the path, using the horizontal distance without its sign: moving 0.1 up
            // and 0.1 left gives 45, which the next line turns into -45 for a body facing left.
            const float angle = std::atan2(newY - y, std::abs(newX - x)) * 180 / 3.14159265358979f;
            SetBodyAngle(angle * (body->localScale().x < 0 ? -1.0f : 1.0f));
        }
    } else {
        // The handle guards against starting a second routine on the following frames of the same
        // dive.
        if (!m_afterAttractFixing) FixingAngle();
        newY = y + m_verticalSpeed * dt;
        if (newY < m_launchYPos)
            m_verticalSpeed += kDiveBraking * kGravity * dt;
        else
            newY = m_launchYPos;
    }
    // In the dive newX is still x, so the dolphin sinks and surfaces on the spot.
    root->SetLocalPosition({newX, newY, p.z});
}

void ZovDolphin::SetBodyAngle(float degrees) {
    if (platform::Node* body = m_bodyPart.Get()) body->SetLocalRotationZ(degrees);
}

void ZovDolphin::PlaySplash() {
    ZovGameController* game = m_gameController.Get();
    auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr;
    ZovPoolShow* show = m_poolShow.Get();
    if (!pool || !show) return;
    platform::ParticleSystem* splash = pool->PlayParticle("WaterSplash", show->m_splashColor, Owner());
    platform::Node* wave = m_currentWave.Get();
    // Without a wave the splash keeps the placement it got from the pool.
    if (splash && wave) {
        splash->node()->SetLocalPosition(wave->localPosition());
        splash->node()->SetLocalScale(wave->localScale());
    }
}

void ZovDolphin::FixingAngle() {
    platform::Node* body = m_bodyPart.Get();
    float c = body ? std::fmod(body->localRotationZ(), 360.0f) : 0;
    // Brings the angle into 0 to 360, so a rotation of -30 is passed on as 330.
    if (c < 0) c += 360;
    m_afterAttractFixing = StartRoutine(Levelling(c));
}

QLLBY_NO_SANITIZE_FUNCTION platform::Routine ZovDolphin::Levelling(float c) {
    // The shorter way back to level, folded into (-180, 180].
    float delta = std::fmod(-c, 360.0f);
    // From 330 the raw turn of -330 becomes 30, so the body goes on to 360 rather than back
    // through a near-full circle.
    if (delta <= -180) delta += 360;
    if (delta > 180) delta -= 360;
    float t = 0;
    for (;;) {
        // Twice the frame time makes the turn last half a second, and the min ends it at exactly
        // 1.
        t += std::min(1 - t, 2 * platform::Time::deltaTime());
        SetBodyAngle(c + t * delta);
        if (t >= 1) break;
        co_await platform::NextFrame{};
    }
    for (;;) {
        ZovObject* owner = Owner();
        // The exact comparison works because AttractionUpdate assigns m_launchYPos itself once the
        // dive is over; a merely close height would keep this waiting. A lost owner ends the wait
        // too.
        if (!owner || owner->node()->localPosition().y == m_launchYPos) break;
        co_await platform::NextFrame{};
    }
    if (!m_currentAttraction.empty()) m_currentAttraction.erase(m_currentAttraction.begin());
    m_isAttract = false;
    // The cooldown is drawn only after the last route; with another one pending, the next run-up
    // follows directly.
    if (m_currentAttraction.empty()) m_attractionCooldown = m_reselectAttraction.GetRandom();
    m_afterAttractFixing = {};
}

std::string ZovDolphin::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    // The base result is not used: the saved text is the launch height alone, and it is empty
    // outside a leap.
    ZovFish::ComponentSave(serializer, ownerData, isEditorSave);
    if (!m_isAttract) return {};
    const double v = FloatExt::ToDouble(m_launchYPos, 3);
    if (!std::isfinite(v)) return {};
    char buf[64];
    // to_chars ignores the locale, so the decimal sign is a point and from_chars can read the text
    // back.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

void ZovDolphin::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovFish::ComponentJsonRead(jsonData, serializer);
    if (jsonData.empty()) return;
    double v = 0;
    const char* first = jsonData.data();
    const char* last = first + jsonData.size();
    const auto [end, ec] = std::from_chars(first, last, v);
    ZovObject* owner = Owner();
    // The whole text has to be one finite number: "1.5" passes, while "1.5m" or a leading space is
    // refused and the position stays as it was.
    if (ec != std::errc() || end != last || !std::isfinite(v) || !owner) {
        platform::Log::Warning("ZovDolphin on ", owner ? owner->node()->name() : node()->name(),
                               ": saved launch height \"", jsonData, "\" is not a number; kept where it is");
        return;
    }
    platform::Vector3 p = owner->node()->localPosition();
    // The leap itself is not resumed; a dolphin saved in mid-air comes back at its launch height
    // with a level body.
    p.y = static_cast<float>(v);
    owner->node()->SetLocalPosition(p);
    SetBodyAngle(0);
}
