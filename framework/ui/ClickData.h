#pragma once
// The payload of an accepted click, shared by every callback of that click.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

struct ClickData {
  ClickData(engine::GameObject* clicked, bool now) : go(clicked), isNow(now) {}
  /// The clicked object (the object the listener was bound to).
  engine::Handle<engine::GameObject> go;
  /// True while the callbacks run within the click; false when they run after the close delay
  /// of the button's tween group.
  bool isNow;
};
