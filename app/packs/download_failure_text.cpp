/*
 * Turns the cause of a failed download into the line shown on screen, by comparing it with two
 * fixed notices.
 */
#include "app/packs/download_failure_text.h"

#include "app/packs/asset_bundle_download_message.h"
#include "app/qllby_zov_locale.h"
#include "platform/core/log.h"

std::string DownloadFailureText(const std::string& cause) {
    if (cause == AssetBundleDownloadMessage::DOWNLOAD_CANCELED) return QllbyZovLocale::Shown("download_canceled", cause);
    if (cause == AssetBundleDownloadMessage::NO_INTERNET_CONECTION) return QllbyZovLocale::Shown("no_internet", cause);
    // Logged here, since the line shown no longer carries the cause.
    platform::Log::Warning("Download failed: ", cause);
    return QllbyZovLocale::Shown("download_fail", kDownloadFailText);
}
