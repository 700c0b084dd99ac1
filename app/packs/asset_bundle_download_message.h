/*
 * Holds the fixed texts that the downloader system sends with its warnings and with a cancelled
 * run, as compile-time constants that need no setup.
 */
#pragma once
#include <string_view>

// The texts a download run shows its listeners.
struct AssetBundleDownloadMessage {
    static constexpr std::string_view NO_INTERNET_CONECTION = "No internet connection. Please turn on your connection.";
    static constexpr std::string_view MOBILE_DATA_USED =
        "You currently use mobile data network. Are you sure to access it?";
    static constexpr std::string_view DOWNLOAD_CANCELED = "Download Canceled";
    static constexpr std::string_view UPDATE_AVAILABLE =
        "New Update Available. Do you want to update to current version?";
};
