#pragma once
// Registers the kinds of the slingshot panel, the battle camera, the image
// effects and the small scene effects with the template loader. Call once
// before loading templates; again is harmless.
void RegisterBattleLaunchKinds();
