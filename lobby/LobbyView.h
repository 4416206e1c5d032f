#pragma once
// A scene view of the lobby scene that its scene carries; it does nothing of its own.
#include "framework/ui/BaseUIView.h"

class LobbyView : public BaseView {
 public:
  void ZmInit() override {}
  void ZmUpdate() override {}
};
