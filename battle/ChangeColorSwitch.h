#pragma once
// Switches the two look keywords: the battle look while enabled, the lobby
// look once disabled.
#include "engine/render/Render.h"
#include "framework/core/ZmBehaviour.h"

class ChangeColorSwitch : public ZmBehaviour {
 public:
  /// Nothing reads it.
  bool m_changeColorOn = true;

  void ZmOnEnable() override {
    engine::ShaderGlobals::EnableKeyword("MY_multi_battle");
    engine::ShaderGlobals::DisableKeyword("MY_multi_ui");
  }

 protected:
  void OnDisabled() override {
    ZmBehaviour::OnDisabled();
    engine::ShaderGlobals::DisableKeyword("MY_multi_battle");
    engine::ShaderGlobals::EnableKeyword("MY_multi_ui");
  }
};
