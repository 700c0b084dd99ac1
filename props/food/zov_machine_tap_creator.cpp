/*
 * Runs a dispenser whose stock is a queue of ready-made objects per entry, collected from the
 * children of that entry's pool node. InitComponent must come first, as it fills the queues and
 * creates the tweener that Submit uses. A tap either moves m_activeIndex or goes to Submit, which
 * starts the lever tweens or a countdown; whichever ends then calls HandOut. HandOut takes the
 * front object of the active queue, so stock shrinks and is not refilled until the next
 * initialisation.
 */
#include "props/food/zov_machine_tap_creator.h"

#include <charconv>
#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/hand_out.h"
#include "tween/chain/c_tween_chainer.h"

namespace {
constexpr std::string_view kNext = "ButtonNext";
constexpr std::string_view kPrev = "ButtonPrev";
// Matched as a prefix, unlike the two names above, so that a number may follow it.
constexpr std::string_view kSubmit = "ButtonSubmit";
}  // namespace

QLLBY_REGISTER_COMPONENT(ZovMachineTapCreator);

ZovMachineTapCreator::ZovMachineTapCreator() = default;
ZovMachineTapCreator::~ZovMachineTapCreator() = default;

void ZovMachineTapCreator::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_display, m_data, m_spawnPlace, m_onSubmitAnimatedObjs, m_multipleButtonSubmit);
}

void ZovMachineTapCreator::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_activeIndex = 0;
    if (!m_data.empty()) Select(0);
    for (MachineTapCreatorData& entry : m_data) {
        // Emptied first, so that a repeated initialisation does not list the same children twice.
        entry.m_objects.clear();
        platform::Node* pool = entry.m_pool.Get();
        if (!pool) continue;
        for (const auto& ref : pool->children()) {
            platform::Node* child = ref.Get();
            if (!child) continue;
            auto* obj = child->GetComponent<ZovObject>();
            if (!obj) {
                platform::Log::Warning("ZovMachineTapCreator on " + (Owner() ? Owner()->name() : std::string("?")) +
                                       ": " + child->name() + " in " + pool->name() + " is no play object; skipped");
                continue;
            }
            entry.m_objects.emplace_back(obj);
            // Stock stays inactive in its pool until HandOut activates it.
            child->SetActive(false);
        }
    }
    m_tweener = std::make_unique<CTweenChainer>();
    for (const auto& n : m_onSubmitAnimatedObjs)
        if (platform::Node* node = n.Get()) m_tweener->Add(node, true);
    m_hasSubmitAnimation = !m_onSubmitAnimatedObjs.empty();
}

void ZovMachineTapCreator::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
    if (!m_delaying) return;
    m_delayLeft -= dt;
    if (m_delayLeft > 0) return;
    m_delaying = false;
    HandOut();
}

void ZovMachineTapCreator::Select(int index) {
    m_activeIndex = index;
    platform::SpriteRenderer* display = m_display.Get();
    if (display && index >= 0 && index < static_cast<int>(m_data.size())) display->SetSprite(m_data[index].m_sprite);
}

void ZovMachineTapCreator::OnTap(platform::Collider2D* collider) {
    if (!collider || m_data.empty()) return;
    const std::string& name = collider->node()->name();
    const int count = static_cast<int>(m_data.size());
    if (name == kNext || name == kPrev) {
        // Wraps at both ends. With 3 entries, next from 2 gives 3 % 3 = 0 and previous from 0
        // gives (0 + 3 - 1) % 3 = 2. Without the added count, the remainder there would be -1,
        // since C++ keeps the sign.
        Select(name == kNext ? (m_activeIndex + 1) % count : (m_activeIndex + count - 1) % count);
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("select_drink", nullptr, 1);
        return;
    }
    if (name.starts_with(kSubmit) && m_spawnPlace) Submit(name);
}

void ZovMachineTapCreator::Submit(const std::string& name) {
    if (m_multipleButtonSubmit) {
        const std::string_view suffix = std::string_view(name).substr(kSubmit.size());
        int index = -1;
        const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), index);
        // The whole suffix must be a zero-based index: "ButtonSubmit2" picks entry 2, while
        // "ButtonSubmit" and "ButtonSubmit2x" are refused. The end check catches trailing
        // characters, which from_chars would otherwise leave unread without an error.
        if (suffix.empty() || error != std::errc() || end != suffix.data() + suffix.size() || index < 0 ||
            index >= static_cast<int>(m_data.size())) {
            platform::Log::Warning("ZovMachineTapCreator on " + (Owner() ? Owner()->name() : std::string("?")) +
                                   ": the button " + name + " names no entry of " + std::to_string(m_data.size()) +
                                   "; ignored");
            return;
        }
        m_activeIndex = index;
    }
    // An empty queue ends the tap before any sound or animation. The index is valid here because
    // OnTap has already refused an empty m_data.
    if (m_data[m_activeIndex].m_objects.empty()) return;
    SfxManager* sfx = m_sfxManager.Get();
    if (m_hasSubmitAnimation) {
        // A tap during the animation is dropped, so one pull of the lever hands out one object.
        if (m_tweener->IsPlaying()) return;
        if (sfx) sfx->PlaySound("drink_machine_lever", nullptr, 1);
        // The callback runs later, so it looks the machine up through a Ref and does nothing if
        // that gives null.
        platform::Ref<ZovMachineTapCreator> self(this);
        m_tweener->PlayExistingAll([self] {
            if (ZovMachineTapCreator* creator = self.Get()) creator->HandOut();
        });
        return;
    }
    if (m_delaying) return;
    if (sfx) sfx->PlaySound("drink_machine", nullptr, 1);
    m_delaying = true;
    m_delayLeft = kDelay;
}

// Runs after the animation or wait, so it checks the index and the queue again: a selection tap in
// between may have moved to an entry with no stock.
void ZovMachineTapCreator::HandOut() {
    if (m_activeIndex < 0 || m_activeIndex >= static_cast<int>(m_data.size())) return;
    auto& objects = m_data[m_activeIndex].m_objects;
    if (objects.empty()) return;
    ZovObject* obj = objects.front().Get();
    // Removed before the null check, so a reference to a vanished object is used up and cannot
    // block the ones behind it.
    objects.erase(objects.begin());
    if (!obj) return;
    ZovGameController* game = GameController();
    hand_out::ToSurface(game, obj, dynamic_cast<ZovSurfacePart*>(m_spawnPlace.Get()));
    obj->node()->SetActive(true);
    hand_out::Sparkle(game, obj);
}
