/*
 * Splits manifests into lines and compares the opening rows of two of them to tell whether they
 * match.
 */
#include "app/packs/manifest_data.h"

#include "platform/resources/pack_manifest.h"

// The lines are views into text, which must outlive them. A final newline adds an empty line, so
// two lines that both end in one give three entries; empty text gives one empty line.
std::vector<std::string_view> ManifestData::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool ManifestData::IsManifest(std::string_view text) {
    return text.find(platform::PackManifest::kMarker) != std::string_view::npos;
}

bool ManifestData::CompareManifest() const {
    if (!m_localManifest || !m_serverManifest) return false;
    const auto local = SplitLines(*m_localManifest);
    const auto server = SplitLines(*m_serverManifest);
    // With m_rowCheck 9 and three lines on each side, rows 3 to 8 compare empty with empty and
    // pass.
    for (int i = 0; i < m_rowCheck; ++i) {
        const size_t n = static_cast<size_t>(i);
        const std::string_view a = n < local.size() ? local[n] : std::string_view();
        const std::string_view b = n < server.size() ? server[n] : std::string_view();
        if (a != b) return false;
    }
    return true;
}
