#pragma once
#include <functional>
#include <string>

class ZovGameController;
class ZovObject;
class ZovPlaceColliderPart;
class ZovSurfacePart;

// What the one-item machines share: the product made at once in their hidden place, set out
// later, and the item that is trashed when it has gone in.
namespace machine_product {

// Queues the product at the hidden place's origin; `made` gets it, or null when the creation gave
// none (the creator has logged why).
void MakeHidden(ZovGameController* game, const std::string& path, ZovPlaceColliderPart* hidden,
                std::function<void(ZovObject*)> made);
void Trash(ZovGameController* game, ZovObject* object);
// Sets out, without particles, every object below `machine` that still sits in the hidden place.
void SetOutHidden(ZovGameController* game, ZovObject* machine, const ZovPlaceColliderPart* hidden,
                  ZovSurfacePart* surface);
// The first surface part of the machine's ZovSurface, or null.
ZovSurfacePart* FirstSurfacePart(ZovObject* machine);

}  // namespace machine_product
