#pragma once
// Registers the battle's scene kinds with the template loader: the fight and
// slingshot panels, the stopwatch, the battle camera, the holographic effect,
// the image effects and the small scene effects. Call once before loading
// templates; again is harmless.
void RegisterBattleKinds();
