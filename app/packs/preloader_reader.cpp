/*
 * Runs the loading screen: a bar for progress, a panel for questions and failures, and a scene
 * change at the end. Start subscribes to the preloader's receivers and OnDestroy removes the same
 * tokens. A warning holds the run until the panel is answered, then passes the answer on and lets
 * the run continue. A failure offers a retry, which goes through Download again. Both use the one
 * panel, so its choice listener is swapped each time it is shown.
 */
#include "app/packs/preloader_reader.h"

#include "app/packs/download_failure_text.h"
#include "app/qllby_zov_locale.h"

#include "platform/core/app.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(PreloaderReader);
// The variable exists for its initialiser, which registers Download under that name; its value is
// not read here.
[[maybe_unused]] static const bool kPreloaderReaderMethods =
    ComponentRegistry::RegisterMethod<PreloaderReader>("Download", &PreloaderReader::Download);

void PreloaderReader::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_preloader, m_downloadBar, m_confirmation);
}

void PreloaderReader::Start() {
    // Initialised and then hidden; ShowPanel makes it visible when there is something to ask.
    if (ConfirmationPanel* panel = m_confirmation.Get()) {
        panel->Init();
        panel->node()->SetActive(false);
    }
    // The receivers' events carry records and the downloader itself, which scene data cannot
    // bind, so the screen listens to them from here.
    Preloader* preloader = m_preloader.Get();
    if (!preloader) return;
    // Each listener holds this reference and tests it, so an event that arrives after the reader
    // has gone is ignored.
    Ref<PreloaderReader> self(this);
    if (auto* events = preloader->EventReciever()) {
        m_startToken = events->m_onStartDownloadEvent.AddListener([self] {
            if (auto* r = self.Get()) r->OnStartDownload();
        });
        m_updateToken = events->m_onUpdateDownloadEvent.AddListener([self](DownloadData data) {
            if (auto* r = self.Get()) r->OnDownloadUpdate(data);
        });
        m_finishToken = events->m_onFinishDownloadEvent.AddListener([self] {
            if (auto* r = self.Get()) r->OnFinishDownload();
        });
    }
    if (auto* errors = preloader->ErrorReciever()) {
        m_warningToken = errors->m_onWarningEvent.AddListener([self](std::string message, IDownloadProgress* progress) {
            if (auto* r = self.Get()) r->OnDownloadWarning(message, progress);
        });
        m_failureToken = errors->m_onFailureEvent.AddListener([self](std::string message) {
            if (auto* r = self.Get()) r->OnDownloadFailed(message);
        });
    }
}

void PreloaderReader::OnDestroy() {
    Preloader* preloader = m_preloader.Get();
    if (!preloader) return;
    if (auto* events = preloader->EventReciever()) {
        events->m_onStartDownloadEvent.RemoveListener(m_startToken);
        events->m_onUpdateDownloadEvent.RemoveListener(m_updateToken);
        events->m_onFinishDownloadEvent.RemoveListener(m_finishToken);
    }
    if (auto* errors = preloader->ErrorReciever()) {
        errors->m_onWarningEvent.RemoveListener(m_warningToken);
        errors->m_onFailureEvent.RemoveListener(m_failureToken);
    }
}

void PreloaderReader::Download() {
    if (Preloader* preloader = m_preloader.Get()) preloader->Download();
}

void PreloaderReader::OnStartDownload() {
    // A retry uses the same bar, so it is set back to zero.
    if (Slider* bar = m_downloadBar.Get()) bar->SetValue(0);
}

void PreloaderReader::OnDownloadUpdate(const DownloadData& data) {
    if (Slider* bar = m_downloadBar.Get()) bar->SetValue(data.downloadedPercent);
}

void PreloaderReader::OnFinishDownload() {
    Log::Info("finish download");
    if (App* app = App::Current()) app->scenes().LoadScene(kNextScene);
}

// Callers must have checked m_confirmation, as panel is used without a test.
void PreloaderReader::ShowPanel(const std::string& message, const std::vector<std::string>& labels, bool warning) {
    ConfirmationPanel* panel = m_confirmation.Get();
    panel->node()->SetActive(true);
    panel->SetMessage(message);
    panel->SetChoice(labels);
    // A failure can replace a warning still on screen; without this, one choice would reach both
    // handlers.
    panel->m_onConfirmed.RemoveListener(m_choiceToken);
    Ref<PreloaderReader> self(this);
    m_choiceToken = panel->m_onConfirmed.AddListener([self, warning](int choice) {
        if (auto* r = self.Get()) warning ? r->ConfirmWarningChoice(choice) : r->ConfirmErrorChoice(choice);
    });
}

void PreloaderReader::ClosePanel() {
    ConfirmationPanel* panel = m_confirmation.Get();
    if (!panel) return;
    panel->node()->SetActive(false);
    panel->m_onConfirmed.RemoveListener(m_choiceToken);
    m_choiceToken = 0;
}

void PreloaderReader::OnDownloadWarning(const std::string& message, IDownloadProgress* progress) {
    // Without a panel nobody could answer, so the run is left alone rather than held.
    if (!m_confirmation.Get()) return;
    ShowPanel(message, {"Yes", "No"}, true);
    m_checkedProgress.Reset(progress);
    if (progress) progress->OnInterupted();
}

void PreloaderReader::OnDownloadFailed(const std::string& message) {
    if (!m_confirmation.Get()) return;
    ShowPanel(DownloadFailureText(message),
              {QllbyZovLocale::Shown("retry", "Retry"), QllbyZovLocale::Shown("exit", "Exit")}, false);
}

void PreloaderReader::ConfirmWarningChoice(int choice) {
    ClosePanel();
    if (IDownloadProgress* progress = m_checkedProgress.Get()) {
        // Cleared before the calls below, so a new warning raised during them can store its own
        // progress and keep it.
        m_checkedProgress.Reset();
        // The answer goes in before the run is released, so that it is known when the run goes on.
        progress->OnConfirmed(choice);
        progress->OnContinueProgress();
    }
}

void PreloaderReader::ConfirmErrorChoice(int choice) {
    // Closing comes first: if the retry fails at once, the panel it opens must stay open. Choice 0
    // is the first label, the retry.
    ClosePanel();
    if (choice == 0) Download();
}
