#pragma once
#include <string>

#include "platform/data/fields.h"

// A view's identity: its unique id, and whether the manager shows it when it starts.
struct ViewData {
    std::string m_viewId;
    bool m_isDefault = false;

    ViewData() = default;
    ViewData(std::string id, bool isDefault) : m_viewId(std::move(id)), m_isDefault(isDefault) {}

    void Describe(platform::Fields& f) {
        f.Field("m_viewId", m_viewId);
        f.Field("m_isDefault", m_isDefault);
    }
};
