#include "vehicle/BaseComponent.h"

void BaseComponent::Tick() {
  for (std::size_t i = 0; i < components.size(); ++i) components[i]->LateTick();
}

void BaseComponent::FixedTick() {
  Base::FixedTick();
  for (std::size_t i = 0; i < components.size(); ++i) components[i]->FixedTick();
}
