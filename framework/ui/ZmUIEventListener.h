#pragma once
// A UI object that receives window events through ZmUIManager.
#include "engine/core/Values.h"

class ZmUIEventListener {
 public:
  virtual ~ZmUIEventListener() = default;
  virtual void OnEventHanlde(int eventType, const engine::Values& values) = 0;
};
