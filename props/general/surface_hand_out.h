#pragma once

class ZovGameController;
class ZovObject;
class ZovSurfacePart;

// What a machine does with an item it gives out: the item lands last on the machine's tray,
// centred, with the pop and sparkle effects and their sounds.
void HandOutOnSurface(ZovGameController* game, ZovObject* item, ZovSurfacePart* tray);
