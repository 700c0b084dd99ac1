/*
 * Keeps a count towards a rating prompt, shows the prompt and acts on its buttons. StartSystem
 * finds the services and builds two tweeners, which UpdateSystem has to advance for the button
 * actions to run. The persister holds the shared state: AddCount raises the count in memory, Show
 * resets and saves it, and an "ok" or "no" press sets and saves the stop flag. The parental gate's
 * confirmation takes its own path through OnConfirmRateGame.
 */
#include "outreach/rate_game_manager.h"

#include <limits>
#include <vector>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/persistence/game_persisters.h"
#include "outreach/i_outreach_settings.h"
#include "outreach/parental_gateway.h"
#include "outreach/rate_persister.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/device/url_opener.h"
#include "tween/chain/c_tween_chainer.h"

QLLBY_REGISTER_COMPONENT(RateGameManager);

namespace {
using platform::ComponentRegistry;
// The registration is a side effect of this initialiser, which runs during static initialisation;
// the variable itself is not read.
[[maybe_unused]] const bool kRateMethods =
    ComponentRegistry::RegisterMethod<RateGameManager>("OnButtonPress", &RateGameManager::OnButtonPress);
}  // namespace

RateGameManager::RateGameManager() = default;
RateGameManager::~RateGameManager() = default;

void RateGameManager::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_viewObj, m_buttonClose, m_buttonYes, m_buttonNo, m_showCounter, m_checkCounterOnChangeScene,
                 m_parentalGateway, m_rateGameUrlIOS, m_rateGameUrlAndroid, m_rateGameUrlAmazon);
}

void RateGameManager::StartSystem(RuvoEngine* engine) {
    m_system = RequiredServices("RateGameManager", "; the usual store's link is used")(
        FindSystem<IOutreachSettings>(engine), "app system");
    m_sfxManager = FindManager<SfxManager>(engine);
    m_persister = RequiredServices("RateGameManager", "; the rate prompt never shows")(
        FindPersister<RatePersister>(engine), "rate persister");

    m_buttonPressTweener = std::make_unique<CTweenChainer>();
    std::vector<platform::Node*> buttons;
    // Unset buttons are left out, so the tweener is given no null nodes.
    for (const auto& button : {m_buttonClose, m_buttonYes, m_buttonNo})
        if (platform::Node* n = button.Get()) buttons.push_back(n);
    m_buttonPressTweener->Add(buttons, true);
    m_visibilityTweener = std::make_unique<CTweenChainer>();
    if (platform::Node* view = m_viewObj.Get()) m_visibilityTweener->Add(view, true);

    const IOutreachSettings* system = m_system.Get();
    // With no app system the test is false and the Android link is taken.
    m_url = system && system->IsAmazonStore() ? m_rateGameUrlAmazon : m_rateGameUrlAndroid;
    // The gate keeps this callback and may run it later, so it holds a Ref and tests it rather
    // than relying on a raw this.
    platform::Ref<RateGameManager> self(this);
    if (ParentalGateway* gate = m_parentalGateway.Get())
        gate->InitParentalGateway(engine, [self] {
            if (self) self->OnConfirmRateGame();
        });
}

void RateGameManager::UpdateSystem(float dt) {
    if (ParentalGateway* gate = m_parentalGateway.Get()) gate->UpdateParentalGateway(dt);
    if (m_buttonPressTweener) m_buttonPressTweener->Update(dt);
    if (m_visibilityTweener) m_visibilityTweener->Update(dt);
}

bool RateGameManager::IsExceedCounter() const {
    const RatePersister* persister = m_persister.Get();
    // The limit is inclusive: with m_showCounter at 5, a count of 4 answers false and 5 answers
    // true. A missing persister answers false.
    return persister && persister->RateGameCount() >= m_showCounter;
}

bool RateGameManager::IsStopShowRate() const {
    const RatePersister* persister = m_persister.Get();
    return persister && persister->StopRateGame();
}

void RateGameManager::AddCount() {
    RatePersister* persister = m_persister.Get();
    // Stops at the largest int32_t, since adding one more would be signed overflow.
    if (!persister || persister->RateGameCount() == std::numeric_limits<int32_t>::max()) return;
    persister->SetRateGameCount(persister->RateGameCount() + 1);
}

void RateGameManager::Show(bool checkCounter) {
    RatePersister* persister = m_persister.Get();
    if (!persister || persister->StopRateGame()) return;
    // Only this test depends on checkCounter. An unchecked show still resets the count below, so
    // it also puts off the next checked one.
    if (checkCounter && !IsExceedCounter()) return;
    // Saved now: outside a location nothing else would write the reset count.
    persister->SetRateGameCount(0);
    persister->Save();
    if (platform::Node* view = m_viewObj.Get()) view->SetActive(true);
    if (m_visibilityTweener) m_visibilityTweener->PlayExistingTween("tw_show");
}

void RateGameManager::Hide() {
    if (platform::Node* view = m_viewObj.Get()) view->SetActive(false);
    if (m_visibilityTweener) m_visibilityTweener->PlayExistingTween("tw_hide");
}

void RateGameManager::OnButtonPress(const std::string& buttonName) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("pop");
    if (!m_buttonPressTweener) return;
    platform::Ref<RateGameManager> self(this);
    // The name picks the tween, so "ok" plays "onpressok". The callback copies the name because
    // the caller's string may be gone when the tween ends.
    m_buttonPressTweener->PlayExistingTween("onpress" + buttonName, [self, buttonName] {
        if (!self) return;
        if (buttonName == "ok" || buttonName == "no") {
            // Saved now, so that a "no" given in the menu or on the map outlasts closing the app.
            if (RatePersister* persister = self->m_persister.Get()) {
                persister->SetStopRateGame(true);
                persister->Save();
            }
            if (buttonName == "ok") platform::UrlOpener::OpenURL(self->m_url);
        }
        self->Hide();
    });
}

void RateGameManager::OnConfirmRateGame() {
    platform::UrlOpener::OpenURL(m_url);
    Hide();
}
