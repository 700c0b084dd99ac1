#pragma once
#include <string>

// One location: its save and layout name, the short id that prefixes authored object names, and
// the voice-over played on entry (empty for none).
struct SceneData {
    std::string m_name;
    std::string m_id;
    std::string m_voiceOver;
};
