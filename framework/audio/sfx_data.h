#pragma once
#include <string>

#include "platform/data/fields.h"

// One sound-effect request, authored on components or built in code.
struct SfxData {
    std::string m_sfxName;      // the clip name; empty means no sound
    int m_loopCount = 0;        // extra repeats after the first play; negative: endless
    bool m_isFadeOnPlay = false;  // every start fades in from silence
    float m_delay = 0;          // seconds before the first start
    bool m_shouldUnique = false;  // not started while the same clip plays or waits to start
    bool m_shouldStop = false;  // stops the clip instead of playing it
    std::string m_tag;          // for StopAudioByTag

    SfxData() = default;
    explicit SfxData(std::string sfxName, std::string tag = "") : m_sfxName(std::move(sfxName)), m_tag(std::move(tag)) {}
    // A literal tag must not be taken for the unique flag below (const char* converts to bool).
    SfxData(std::string sfxName, const char* tag) : SfxData(std::move(sfxName), std::string(tag ? tag : "")) {}
    SfxData(std::string sfxName, bool isUnique, float delay = 0, std::string tag = "")
        : m_sfxName(std::move(sfxName)), m_delay(delay), m_shouldUnique(isUnique), m_tag(std::move(tag)) {}
    SfxData(std::string sfxName, int loopCount, std::string tag = "")
        : m_sfxName(std::move(sfxName)), m_loopCount(loopCount), m_tag(std::move(tag)) {}

    void Describe(platform::Fields& f) {
        f.Field("m_sfxName", m_sfxName);
        f.Field("m_loopCount", m_loopCount);
        f.Field("m_isFadeOnPlay", m_isFadeOnPlay);
        f.Field("m_delay", m_delay);
        f.Field("m_shouldUnique", m_shouldUnique);
        f.Field("m_shouldStop", m_shouldStop);
        f.Field("m_tag", m_tag);
    }
};
