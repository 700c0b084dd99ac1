/*
 * Declares the component that passes on the normal course of a download, while failures and
 * questions go through the error counterpart. It keeps the system and its tokens together, as the
 * tokens are needed to unsubscribe.
 */
#pragma once
#include "app/packs/asset_bundle_downloader_system.h"
#include "app/packs/download_data.h"
#include "platform/core/behaviour.h"
#include "platform/data/callback_list.h"

// Relays a download's start, byte progress and completion to lists bound in scene data.
class AssetBundleDownloadEventReciever : public platform::Behaviour {
    QLLBY_COMPONENT(AssetBundleDownloadEventReciever)

public:
    void Describe(platform::Fields& f) override;
    void Initialize(AssetBundleDownloaderSystem* system);
    void DisposeEvent();

    platform::CallbackList<> m_onStartDownloadEvent;
    // Runs repeatedly during a fetch, as the downloader reports once per frame while bytes arrive.
    platform::CallbackList<DownloadData> m_onUpdateDownloadEvent;
    platform::CallbackList<> m_onFinishDownloadEvent;

private:
    platform::Ref<AssetBundleDownloaderSystem> m_downloadSystem;
    AssetBundleDownloaderSystem::EvTokens m_tokens;
};
