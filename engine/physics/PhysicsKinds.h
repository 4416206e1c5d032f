#pragma once
// Registers the physics component kinds with the template loader (see
// engine/resources/FORMAT.md, section "Physics components"). Call once at
// start-up and in tests before loading templates; calling again is harmless.

namespace engine {

void RegisterPhysicsKinds();

}  // namespace engine
