/*
 * Defines constructor and destructor where KeptDraw is complete, as its unique_ptr needs.
 */
#include "platform/render/renderable.h"

#include "platform/render/kept_draw.h"

namespace platform {

Renderable::Renderable() = default;
Renderable::~Renderable() = default;

}  // namespace platform
