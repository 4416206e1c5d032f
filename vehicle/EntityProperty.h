#pragma once
// The attribute record of an entity (a car's totals); the vehicle model fills it,
// the framework only holds it.
class EntityProperty {};
