#pragma once
// Registers the thirteen tween kinds with the template loader (see app/KINDS.md,
// "Framework UI kinds and tweens"). RegisterZmUiKinds calls it.
void RegisterZmTweenKinds();
