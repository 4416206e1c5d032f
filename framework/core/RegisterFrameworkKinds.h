#pragma once
// Registers the framework's component kinds with the template loader ("GameStart",
// "ColliderListener"), the engine's audio and render kinds, the vehicle parts'
// kinds and the screens' panel kinds. The executable
// and the tests call it once before loading scenes (registration from static
// initialisers would be dropped with unused objects of the static library).
void RegisterFrameworkKinds();
