#pragma once
#include <string>

#include "framework/audio/sfx_data.h"
#include "platform/data/fields.h"

// A navigation request authored on a control: show (m_flag true) or hide a view. The sound is
// the control's own business; the view manager does not play it.
struct ViewNavigatorData {
    std::string m_viewId;
    bool m_flag = true;
    SfxData m_sfx;

    ViewNavigatorData() = default;
    ViewNavigatorData(std::string id, bool flag, SfxData sfx = {})
        : m_viewId(std::move(id)), m_flag(flag), m_sfx(std::move(sfx)) {}

    void Describe(platform::Fields& f) {
        f.Field("m_viewId", m_viewId);
        f.Field("m_flag", m_flag);
        f.Field("m_sfx", m_sfx);
    }
};
