#include "vehicle/BaseComponent.h"

#include "framework/core/LogicChildren.h"

void BaseComponent::Tick() { ZmLateTickAll(components); }

void BaseComponent::FixedTick() {
  Base::FixedTick();
  ZmFixedTickAll(components);
}
