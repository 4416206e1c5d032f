#pragma once
// Registers the car templates' behaviours with the template loader: "AutoSetPosition" and
// "AutoPosition" (with their template lists). Call once before loading templates; again is
// harmless.
void RegisterVehicleKinds();
