/*
 * Plays the loading cover from the manager's events. Show and Hide run a Fade that reports back to
 * the manager at its end. In between, event handlers set the target m_loadPercent and the status
 * text, while the per-frame update moves the bar towards that target. Two routines wait for the
 * bar to catch up: HoldActivation before it lets the loaded scene activate, and
 * DownloadCompleteRoutine before it ends the manager's download wait. A failed download opens the
 * panel instead, and its answer goes back as Retry or Exit.
 */
#include "app/shell/scene_transition_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/packs/download_failure_text.h"
#include "app/qllby_zov_locale.h"
#include "app/scene_transition_manager.h"
#include "app/shell/confirmation_panel.h"
#include "platform/core/node.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using platform::Time;

QLLBY_REGISTER_COMPONENT(SceneTransitionView);

namespace {
constexpr const char* kGameLoading = "Game Loading";
constexpr const char* kDownloading = "Downloading Asset";

void SetNodeActive(platform::Component* c, bool active) {
    if (c) c->node()->SetActive(active);
}
}  // namespace

void SceneTransitionView::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_group, m_progressBar, m_progressStatus, m_dontScaleBar, m_confirmation, m_header);
}

// Has to come before the first Show with the same manager: Show sets m_controller too, and the
// check below would then skip the subscriptions.
void SceneTransitionView::InitSceneTransitionView(SceneTransitionManager& controller) {
    // Subscribing twice would run every handler twice.
    if (m_controller.Get() == &controller) return;
    m_controller = &controller;
    platform::Ref<SceneTransitionView> self(this);
    auto on = [self](auto member) {
        return [self, member](auto... args) {
            if (SceneTransitionView* v = self.Get()) (v->*member)(args...);
        };
    };
    controller.OnStartProgress.Subscribe(on(&SceneTransitionView::StartProgress));
    controller.OnProgress.Subscribe([self](float p) {
        if (SceneTransitionView* v = self.Get()) v->m_loadPercent = p;
    });
    controller.OnComplete.Subscribe(on(&SceneTransitionView::LoadComplete));
    // Clears the flag so that the first pack really fetched in this run resets the bar and brings
    // up the download status again.
    controller.OnDownloadStart.Subscribe([self] {
        if (SceneTransitionView* v = self.Get()) v->m_isDownloading = false;
    });
    controller.OnDownloadChangeProgress.Subscribe(on(&SceneTransitionView::DownloadChange));
    controller.OnActualDownload.Subscribe(on(&SceneTransitionView::ActualDownload));
    controller.OnDownloadProgress.Subscribe(on(&SceneTransitionView::DownloadProgress));
    controller.OnDownloadComplete.Subscribe([self] {
        if (SceneTransitionView* v = self.Get()) v->StartRoutine(v->DownloadCompleteRoutine());
    });
    controller.OnDownladFail.Subscribe([self](const std::string& message) {
        if (SceneTransitionView* v = self.Get()) v->DownloadFail(message);
    });
    // Warnings during a switch are not shown; the downloader goes on as if agreed.
    controller.OnDownladInterupted.Subscribe([](const std::string&, IDownloadProgress*) {});

    // Saved before DownloadFail can overwrite it, so that Show can put it back.
    if (platform::Text* header = m_header.Get()) m_authoredHeader = header->text();
    SetNodeActive(m_progressBar.Get(), false);
    if (ConfirmationPanel* panel = m_confirmation.Get()) {
        panel->Init();
        panel->node()->SetActive(false);
    }
}

void SceneTransitionView::Show(SceneTransitionManager& manager) {
    m_controller = &manager;
    // A failure of the last switch must not greet the next one.
    if (platform::Text* header = m_header.Get()) header->SetText(m_authoredHeader);
    // Two fades at once would both write the alpha and both report to the manager; a stopped fade
    // reports nothing.
    StopRoutine(m_fade);
    m_fade = StartRoutine(Fade(1, true));
}

void SceneTransitionView::Hide(SceneTransitionManager& manager) {
    m_controller = &manager;
    StopRoutine(m_fade);
    m_fade = StartRoutine(Fade(0, false));
}

// Starts from the opposite end whatever the group's current alpha is. The step is capped at the
// distance left, so alpha lands exactly on the end value and the equality test can end the loop.
// With frames of 0.03 s the step is 0.3 and showing goes 0.3, 0.6, 0.9, 1.
platform::Routine SceneTransitionView::Fade(float to, bool showing) {
    if (platform::CanvasGroup* group = m_group.Get()) {
        float alpha = 1 - to;
        group->SetAlpha(alpha);
        for (;;) {
            const float step = Time::deltaTime() / kFadeTime;
            alpha = showing ? alpha + std::min(1 - alpha, step) : alpha - std::min(alpha, step);
            if (platform::CanvasGroup* g = m_group.Get()) g->SetAlpha(alpha);
            if (alpha == to) break;
            co_await platform::NextFrame{};
        }
    }
    // Waits with or without a group, so the manager's callback comes a frame or more after Show or
    // Hide and not from inside that call.
    co_await platform::NextFrame{};
    if (SceneTransitionManager* manager = m_controller.Get()) {
        if (showing)
            manager->OnShowDone();
        else
            manager->OnHideDone();
    }
}

void SceneTransitionView::UpdateSceneTransitionView(float dt) {
    platform::Slider* bar = m_progressBar.Get();
    if (!bar) return;
    const float value = bar->value();
    // Only the rise is limited. With the bar at 0.2, a target of 0.9 and dt 0.1 it moves to 0.25;
    // with a target of 0.1 the difference is negative and the bar drops there at once.
    SetBarValue(value + std::min(m_loadPercent - value, kBarSpeed * dt));
    if (platform::Text* status = m_progressStatus.Get())
        status->SetText(m_state + " (" + PercentText(bar->value()) + " %)");
    if (m_dontScaleBar)
        if (platform::RectTransform* fill = bar->fillRect()) {
            // Keeps the fill's anchors one full width apart, so it slides in instead of
            // stretching: a right anchor of 0.3 puts the left one at -0.7.
            platform::Vector2 min = fill->anchorMin();
            min.x = fill->anchorMax().x - 1;
            fill->SetAnchorMin(min);
        }
}

// Keeps about three significant digits: 0.05678 gives "5.68" and 0.5678 gives "56.8". The number
// of decimals is chosen before rounding, and to_chars writes no trailing zeros, so 0.9997 becomes
// "100".
std::string SceneTransitionView::PercentText(float barValue) {
    const double percent = static_cast<double>(barValue) * 100.0;
    const double scale = percent < 10 ? 100.0 : percent < 100 ? 10.0 : 1.0;
    // nearbyint rounds half to even in the default rounding mode.
    const double rounded = std::nearbyint(percent * scale) / scale;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

void SceneTransitionView::SetBarValue(float value) {
    if (platform::Slider* bar = m_progressBar.Get()) bar->SetValueWithoutNotify(value);
}

void SceneTransitionView::SetStatusShown(bool shown) { SetNodeActive(m_progressStatus.Get(), shown); }

// Both calls restart the bar at 0. The first leaves the status line hidden, the second shows it
// with the game loading text.
void SceneTransitionView::StartProgress(bool isActualLoad) {
    m_loadPercent = 0;
    if (m_progressBar) {
        SetNodeActive(m_progressBar.Get(), true);
        SetBarValue(0);
    }
    if (isActualLoad) m_state = kGameLoading;
    SetStatusShown(isActualLoad);
}

void SceneTransitionView::LoadComplete(const std::shared_ptr<platform::AsyncOperation>& operation) {
    // Without a bar there is nothing to wait for, so the activation the manager has allowed
    // stands.
    if (!m_progressBar || !operation) return;
    // Held again in the frame the manager allowed it, before the scene manager acts on it.
    operation->SetAllowSceneActivation(false);
    StartRoutine(HoldActivation(operation));
}

// Takes the operation by value, because the routine outlives the event call that passed it. The
// bar moves only while the per-frame update runs, so the scene waits on that as well: from 0.4 to
// 0.9 at 0.5 per second takes one second. If the bar disappears, the wait ends and the scene may
// activate.
platform::Routine SceneTransitionView::HoldActivation(std::shared_ptr<platform::AsyncOperation> operation) {
    for (;;) {
        platform::Slider* bar = m_progressBar.Get();
        if (!bar || bar->value() >= m_loadPercent) break;
        co_await platform::NextFrame{};
    }
    SetNodeActive(m_progressBar.Get(), false);
    operation->SetAllowSceneActivation(true);
}

void SceneTransitionView::DownloadChange(int current, int total) {
    m_current = current;
    m_total = total;
}

void SceneTransitionView::DownloadProgress(float progress) {
    // Spreads the run over the whole bar: pack index 1 of 4, half fetched, gives 1.5 / 4 = 0.375.
    // The check avoids a division by zero.
    if (m_total > 0) m_loadPercent = (static_cast<float>(m_current) + progress) / static_cast<float>(m_total);
}

void SceneTransitionView::ActualDownload(bool isComplete) {
    const float total = m_total > 0 ? static_cast<float>(m_total) : 1.0f;
    if (isComplete) {
        // A pack from the cache counts as finished at once: index 1 of 4 gives 2 / 4 = 0.5.
        m_loadPercent = static_cast<float>(m_current + 1) / total;
        // As long as no pack has really been fetched the bar is put back and the status stays
        // hidden, so a run served wholly from the cache shows no download text.
        if (!m_isDownloading) {
            SetBarValue(0);
            SetStatusShown(false);
        }
        return;
    }
    m_loadPercent = static_cast<float>(m_current) / total;
    // Only the first fetched pack resets the bar; for later ones it carries on from where it is.
    if (!m_isDownloading) {
        SetBarValue(0);
        m_state = kDownloading;
        SetStatusShown(true);
    }
    m_isDownloading = true;
}

// Waits at least one frame, and longer only if something was really fetched. The target must not
// be reset before the loop ends, or the bar would never be seen to fill.
platform::Routine SceneTransitionView::DownloadCompleteRoutine() {
    do {
        co_await platform::NextFrame{};
    } while (m_isDownloading && m_progressBar && m_loadPercent > m_progressBar->value());
    if (SceneTransitionManager* manager = m_controller.Get()) manager->StopDownload();
    m_loadPercent = 0;
    SetBarValue(0);
    m_state = kGameLoading;
    SetStatusShown(true);
}

void SceneTransitionView::DownloadFail(const std::string& message) {
    if (platform::Text* header = m_header.Get()) header->SetText(QllbyZovLocale::Shown("download_fail_title", "Download Fail"));
    ConfirmationPanel* panel = m_confirmation.Get();
    if (!panel) {
        // Nobody could answer: leave for the menu rather than wait behind the cover for good.
        if (SceneTransitionManager* manager = m_controller.Get()) manager->Exit();
        return;
    }
    // Opening and closing share m_panelRoutine and m_panelCounter, so one has to stop before the
    // other starts.
    StopRoutine(m_panelRoutine);
    m_panelRoutine = StartRoutine(ShowPanel());
    panel->SetMessage(DownloadFailureText(message));
    // The panel reports a button's position, so this order has to match kChoiceRetry = 0 and
    // kChoiceExit = 1.
    panel->SetChoice({QllbyZovLocale::Shown("retry", "Retry"), QllbyZovLocale::Shown("exit", "Exit")});
}

platform::Routine SceneTransitionView::ShowPanel() {
    ConfirmationPanel* panel = m_confirmation.Get();
    if (!panel) co_return;
    panel->node()->SetActive(true);
    panel->node()->SetLocalScale({0, 0, 1});
    m_panelCounter = 0;
    while (m_panelCounter < 1) {
        co_await platform::NextFrame{};
        m_panelCounter += std::min(1 - m_panelCounter, Time::deltaTime() / kFadeTime);
        const float s = std::clamp(m_panelCounter, 0.0f, 1.0f);
        if (ConfirmationPanel* p = m_confirmation.Get()) p->node()->SetLocalScale({s, s, 1});
    }
    // Listens only once the panel is at full size, so clicks while it grows are not taken as an
    // answer. m_subscribed prevents a second listener when another failure reopens the panel.
    if (ConfirmationPanel* p = m_confirmation.Get(); p && !m_subscribed) {
        platform::Ref<SceneTransitionView> self(this);
        m_choiceToken = p->m_onConfirmed.AddListener([self](int choice) {
            if (SceneTransitionView* v = self.Get()) v->ConfirmErrorChoice(choice);
        });
        m_subscribed = true;
    }
}

void SceneTransitionView::ConfirmErrorChoice(int choice) {
    // Removed before the panel shrinks, so a second click during the closing cannot answer again.
    if (ConfirmationPanel* panel = m_confirmation.Get(); panel && m_subscribed) panel->m_onConfirmed.RemoveListener(m_choiceToken);
    m_subscribed = false;
    StopRoutine(m_panelRoutine);
    m_panelRoutine = StartRoutine(ChoosePanel(choice));
}

platform::Routine SceneTransitionView::ChoosePanel(int choice) {
    if (ConfirmationPanel* panel = m_confirmation.Get()) panel->node()->SetLocalScale({1, 1, 1});
    m_panelCounter = 1;
    while (m_panelCounter > 0) {
        co_await platform::NextFrame{};
        m_panelCounter -= std::min(m_panelCounter, Time::deltaTime() / kFadeTime);
        const float s = std::clamp(m_panelCounter, 0.0f, 1.0f);
        if (ConfirmationPanel* p = m_confirmation.Get()) p->node()->SetLocalScale({s, s, 1});
    }
    if (ConfirmationPanel* p = m_confirmation.Get()) p->node()->SetActive(false);
    // The manager hears the answer only after the panel is closed and inactive, so a retry that
    // fails again opens it afresh.
    SceneTransitionManager* manager = m_controller.Get();
    if (!manager) co_return;
    // Any index other than 0 counts as Exit.
    if (choice == kChoiceRetry)
        manager->Retry();
    else
        manager->Exit();
}
