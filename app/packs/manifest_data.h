#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The device copy and the server text of one pack's manifest.
struct ManifestData {
    std::optional<std::string> m_localManifest;
    std::optional<std::string> m_serverManifest;
    int m_rowCheck = 9;

    ManifestData() = default;
    ManifestData(std::optional<std::string> local, std::optional<std::string> server, int rowCheck)
        : m_localManifest(std::move(local)), m_serverManifest(std::move(server)), m_rowCheck(rowCheck) {}

    // Both present and their first m_rowCheck lines equal (a missing line counts as empty).
    bool CompareManifest() const;
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static bool IsManifest(std::string_view text);
};
