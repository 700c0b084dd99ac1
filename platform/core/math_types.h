#pragma once

// All engine value types in one include.
#include "platform/core/bounds.h"
#include "platform/core/color.h"
#include "platform/core/gradient.h"
#include "platform/core/mathf.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/quaternion.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
