#pragma once
// The factory screen: a screen without a panel that no other screen opens. Showing and hiding
// it only tell the guide.
#include "engine/core/Values.h"
#include "framework/ui/BaseUISystem.h"
#include "framework/ui/BaseUIView.h"

class FactoryUISystem : public BaseUISystem {
 public:
  void Init() override {}
  void PreProcess(const engine::Values&) override {}
  void ShowUISystem() override;
  void HideUISystem() override;
};

/// The factory screen's view; it has nothing to find or bind.
class FactoryUIView : public BaseUIView {
 public:
  void ZmInit() override {}
  void ZmUpdate() override {}
};
