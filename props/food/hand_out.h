#pragma once

class ZovGameController;
class ZovObject;
class ZovSurfacePart;

namespace hand_out {

// The hand-out of machines that produce an object: it is put on the surface part as its last
// object without a fall (ToSurface), then the scene's "smokePop" and "Sparkle" play on it
// (Sparkle).
void ToSurface(ZovGameController* game, ZovObject* obj, ZovSurfacePart* part);
void Sparkle(ZovGameController* game, ZovObject* obj);

}  // namespace hand_out
