/*
 * Shows a privacy notice on first start and records its acceptance. StartSystem decides whether
 * the notice is needed and starts a delay; UpdateSystem counts it down, then plays the appear
 * tweens, whose end unlocks the buttons. The link buttons open their addresses and leave the
 * notice up, while accepting saves the choice and plays the disappear tweens, whose end hides the
 * node. m_lockButton guards the button handlers during both transitions.
 */
#include "outreach/privacy_policy_manager.h"

#include "framework/engine/lookup.h"
#include "framework/persistence/game_persisters.h"
#include "outreach/i_outreach_settings.h"
#include "outreach/privacy_policy_persister.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/device/url_opener.h"
#include "platform/ui/rect_transform.h"
#include "tween/chain/c_tween_chainer.h"

QLLBY_REGISTER_COMPONENT(PrivacyPolicyManager);

namespace {
using platform::ComponentRegistry;
[[maybe_unused]] const bool kNoticeMethods =
    ComponentRegistry::RegisterMethod<PrivacyPolicyManager>("OnButtonPressed",
                                                            &PrivacyPolicyManager::OnButtonPressed) &&
    ComponentRegistry::RegisterMethod<PrivacyPolicyManager>("OnButtonUnpressed",
                                                            &PrivacyPolicyManager::OnButtonUnpressed) &&
    ComponentRegistry::RegisterMethod<PrivacyPolicyManager>("PPClick", &PrivacyPolicyManager::PPClick) &&
    ComponentRegistry::RegisterMethod<PrivacyPolicyManager>("TOSClick", &PrivacyPolicyManager::TOSClick) &&
    ComponentRegistry::RegisterMethod<PrivacyPolicyManager>("AcceptClick", &PrivacyPolicyManager::AcceptClick);
}  // namespace

PrivacyPolicyManager::PrivacyPolicyManager() = default;
PrivacyPolicyManager::~PrivacyPolicyManager() = default;

void PrivacyPolicyManager::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_privacyPolicyURL, m_termsOfServiceURL, m_appearDelay, m_content);
}

// The notice needs a persister that still reports a first start and settings that enable it; if
// any of these is lacking, the node is hidden and no timer starts, leaving UpdateSystem idle.
void PrivacyPolicyManager::StartSystem(RuvoEngine* engine) {
    m_system = FindSystem<IOutreachSettings>(engine);
    m_gamePersisters = FindSystem<GamePersisters>(engine);
    m_persister = m_gamePersisters ? m_gamePersisters->GetPersister<PrivacyPolicyPersister>() : nullptr;
    if (!m_persister) platform::Log::Warning("PrivacyPolicyManager: no privacy persister; the notice is not shown");
    const IOutreachSettings* system = m_system.Get();
    if (!m_persister || !m_persister->FirstStart() || !system || !system->IsPrivacyNoticeActive()) {
        node()->SetActive(false);
        return;
    }
    node()->SetActive(true);
    // The node has to be active from now on, so the content is made transparent to keep it unseen
    // during the delay.
    if (platform::CanvasGroup* content = m_content.Get())
        content->SetAlpha(0);
    else
        platform::Log::Warning("PrivacyPolicyManager on ", node()->name(), ": no content group; shown at once");
    m_appearTimer.emplace(m_appearDelay);
    // Presses are ignored until Appeared runs at the end of the appear tweens.
    m_lockButton = true;
}

void PrivacyPolicyManager::UpdateSystem(float dt) {
    // A false result from UpdateTimer means the delay is over; resetting the timer makes the
    // tweens start only once.
    if (m_appearTimer && !m_appearTimer->UpdateTimer(dt)) {
        m_appearTimer.reset();
        PlayTweens("tw_appear", &PrivacyPolicyManager::Appeared);
    }
    if (m_tweener) m_tweener->Update(dt);
    // The chainer is destroyed only after its Update has returned, since the callback that asks
    // for this can run inside that very call.
    if (m_dropTweener) {
        m_dropTweener = false;
        m_tweener.reset();
    }
}

void PrivacyPolicyManager::PlayTweens(const char* id, void (PrivacyPolicyManager::*then)()) {
    // Cancels a drop left pending by an earlier run, which would otherwise destroy the new chainer
    // at the next update.
    m_dropTweener = false;
    m_tweener = std::make_unique<CTweenChainer>();
    m_tweener->Add(node(), true);
    platform::Ref<PrivacyPolicyManager> self(this);
    m_tweener->PlayExistingTween(id, [self, then] {
        if (!self) return;
        // Set before the follow-up step, so that a step starting new tweens through PlayTweens
        // could clear it again and keep its chainer.
        self->m_dropTweener = true;
        (self.Get()->*then)();
    });
}

void PrivacyPolicyManager::Appeared() { m_lockButton = false; }

void PrivacyPolicyManager::Disappeared() {
    m_lockButton = false;
    node()->SetActive(false);
}

platform::Node* PrivacyPolicyManager::PressedImage(platform::Node* clickedImage) const {
    if (!clickedImage) return nullptr;
    if (!clickedImage->GetComponent<platform::RectTransform>()) {
        platform::Log::Warning("PrivacyPolicyManager: ", clickedImage->Path(), " is no UI image");
        return nullptr;
    }
    return clickedImage;
}

// Sets x and y to an absolute scale, so repeated presses do not add up: 0.95 shrinks the image by
// 5 percent and 1.0 restores it. Depth scale is kept, and a node that PressedImage rejects is left
// alone.
void PrivacyPolicyManager::ScaleImage(platform::Node* clickedImage, float scale) const {
    platform::Node* image = PressedImage(clickedImage);
    if (!image) return;
    const platform::Vector3 was = image->localScale();
    image->SetLocalScale({scale, scale, was.z});
}

void PrivacyPolicyManager::OnButtonPressed(platform::Node* clickedImage) {
    if (!m_lockButton) ScaleImage(clickedImage, 0.95f);
}

void PrivacyPolicyManager::OnButtonUnpressed(platform::Node* clickedImage) {
    if (!m_lockButton) ScaleImage(clickedImage, 1.0f);
}

void PrivacyPolicyManager::PPClick(platform::Node* clickedImage) {
    if (m_lockButton) return;
    platform::UrlOpener::OpenURL(m_privacyPolicyURL);
    // Restores the size here as well, so the button does not depend on a separate release event,
    // which would be ignored while locked.
    ScaleImage(clickedImage, 1.0f);
}

void PrivacyPolicyManager::TOSClick(platform::Node* clickedImage) {
    if (m_lockButton) return;
    platform::UrlOpener::OpenURL(m_termsOfServiceURL);
    ScaleImage(clickedImage, 1.0f);
}

void PrivacyPolicyManager::AcceptClick(platform::Node* clickedImage) {
    if (m_lockButton) return;
    // Must precede the lock, since OnButtonUnpressed does nothing once it is set and the button
    // would stay shrunken.
    ScaleImage(clickedImage, 1.0f);
    // Prevents a second acceptance or a link press while the notice is disappearing.
    m_lockButton = true;
    if (PrivacyPolicyPersister* persister = m_persister.Get()) {
        // Stored before the tweens start, so quitting during the animation does not lose the
        // acceptance.
        persister->SetFirstStart(false);
        persister->Save();
    }
    PlayTweens("tw_disappear", &PrivacyPolicyManager::Disappeared);
}
