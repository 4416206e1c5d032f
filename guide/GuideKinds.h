#pragma once
// Registers the guide's component kinds with the template loader. Call once before
// loading templates; again is harmless.
void RegisterGuideKinds();
