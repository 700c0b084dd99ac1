/*
 * Declares the component that passes on warnings and failures, with the system it listens to and
 * the tokens needed to stop listening.
 */
#pragma once
#include <string>

#include "app/packs/asset_bundle_downloader_system.h"
#include "platform/core/behaviour.h"
#include "platform/data/callback_list.h"

// Relays a download's questions and failures to lists bound in scene data.
class AssetBundleDownloadErrorReciever : public platform::Behaviour {
    QLLBY_COMPONENT(AssetBundleDownloadErrorReciever)

public:
    void Describe(platform::Fields& f) override;
    void Initialize(AssetBundleDownloaderSystem* system);
    void DisposeEvent();

    // The second argument lets a bound listener answer the question through the run that asked it.
    platform::CallbackList<std::string, IDownloadProgress*> m_onWarningEvent;
    platform::CallbackList<std::string> m_onFailureEvent;

private:
    platform::Ref<AssetBundleDownloaderSystem> m_downloadSystem;
    // These belong to m_downloadSystem and have to be given back to that same system.
    AssetBundleDownloaderSystem::ErrTokens m_tokens;
};
