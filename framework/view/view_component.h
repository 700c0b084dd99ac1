#pragma once
#include "framework/view/i_view_component.h"
#include "platform/core/behaviour.h"

// Base of the scene components a screen manager sets up.
class ViewComponent : public platform::Behaviour, public IViewComponent {};
