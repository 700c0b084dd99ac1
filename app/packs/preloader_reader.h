#pragma once
#include <string>

#include "app/shell/confirmation_panel.h"
#include "app/packs/download_data.h"
#include "app/packs/i_download_progress.h"
#include "app/packs/preloader.h"
#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"

// The download screen: its bar follows the download, questions and failures come up on the
// confirmation panel, and a finished download moves on to the character screen.
class PreloaderReader : public platform::Behaviour {
    QLLBY_COMPONENT(PreloaderReader)

public:
    static constexpr const char* kNextScene = "CharacterCustomization";

    void Describe(platform::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    void Download();
    void OnStartDownload();
    void OnDownloadUpdate(const DownloadData& data);
    void OnFinishDownload();
    void OnDownloadWarning(const std::string& message, IDownloadProgress* progress);
    void OnDownloadFailed(const std::string& message);
    void ConfirmWarningChoice(int choice);
    void ConfirmErrorChoice(int choice);

    platform::Ref<Preloader> m_preloader;
    platform::Ref<platform::Slider> m_downloadBar;
    platform::Ref<ConfirmationPanel> m_confirmation;

private:
    void ShowPanel(const std::string& message, const std::vector<std::string>& labels, bool warning);
    void ClosePanel();

    platform::Ref<IDownloadProgress> m_checkedProgress;
    // The panel's choice goes to one handler at a time.
    uint64_t m_choiceToken = 0;
    uint64_t m_startToken = 0, m_updateToken = 0, m_finishToken = 0, m_warningToken = 0, m_failureToken = 0;
};
