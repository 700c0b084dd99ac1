/*
 * Ties one loading screen to the downloader: two receivers carry its events, and Download starts
 * it. The receivers are described fields, while the downloader is looked up by InitSceneController
 * and stays private. Listeners such as PreloaderReader attach to the receivers, not to the
 * downloader.
 */
#pragma once
#include "app/packs/asset_bundle_download_error_reciever.h"
#include "app/packs/asset_bundle_download_event_reciever.h"
#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"

// Lets a loading screen download every pack and routes the downloader's events to the screen
// through its receivers.
class Preloader : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(Preloader)

public:
    void Describe(platform::Fields& f) override;
    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter*) override {}
    void UpdateSceneController(float) override {}
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override;

    void Download();
    // Null when there is no receiver; PreloaderReader tests for that before adding or removing
    // listeners.
    AssetBundleDownloadEventReciever* EventReciever() const { return m_eventReciever.Get(); }
    AssetBundleDownloadErrorReciever* ErrorReciever() const { return m_errorReciever.Get(); }

    platform::Ref<AssetBundleDownloadEventReciever> m_eventReciever;
    platform::Ref<AssetBundleDownloadErrorReciever> m_errorReciever;

private:
    platform::Ref<AssetBundleDownloaderSystem> m_downloaderSystem;
};
