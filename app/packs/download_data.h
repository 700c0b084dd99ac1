#pragma once
#include <cstdint>

// Byte progress of the pack being fetched; one record per downloader, reused for every report.
struct DownloadData {
    uint64_t totalBytes = 0;
    uint64_t downloadedBytes = 0;
    float downloadedPercent = 0;
};
