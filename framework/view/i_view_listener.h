/*
 * Callback through which a view manager reports phases of a tweened switch.
 */
#pragma once
#include <string>

#include "framework/view/view_state.h"

class IViewListener {
public:
    virtual ~IViewListener() = default;
    virtual void OnChangeVisibility(const std::string& viewId, ViewState state) = 0;
};
