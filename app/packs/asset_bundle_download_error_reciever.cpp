/*
 * Connects the warning and failure events of a downloader system to this component's callback
 * lists. Initialize drops the former subscription before it makes a new one, so repeated calls do
 * not relay a message twice; with null it only disconnects.
 */
#include "app/packs/asset_bundle_download_error_reciever.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(AssetBundleDownloadErrorReciever);

void AssetBundleDownloadErrorReciever::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_onWarningEvent, m_onFailureEvent);
}

void AssetBundleDownloadErrorReciever::Initialize(AssetBundleDownloaderSystem* system) {
    DisposeEvent();
    m_downloadSystem.Reset(system);
    if (!system) return;
    // The callbacks hold a Ref and test it on each call, so they do nothing once it no longer
    // resolves.
    platform::Ref<AssetBundleDownloadErrorReciever> self(this);
    m_tokens = system->InitErr(
        [self](const std::string& message, IDownloadProgress* progress) {
            if (auto* r = self.Get()) r->m_onWarningEvent.Invoke(message, progress);
        },
        [self](const std::string& message) {
            if (auto* r = self.Get()) r->m_onFailureEvent.Invoke(message);
        });
}

void AssetBundleDownloadErrorReciever::DisposeEvent() {
    if (auto* system = m_downloadSystem.Get()) system->DisposeErr(m_tokens);
}
