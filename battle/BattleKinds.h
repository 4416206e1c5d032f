#pragma once
// Registers the battle's scene kinds with the template loader: "BattleUIView",
// "StopwatchUIItem" and "HolographicEffect". Call once before loading
// templates; again is harmless.
void RegisterBattleKinds();
