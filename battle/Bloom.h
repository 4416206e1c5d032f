#pragma once
// A bloom: the bright parts of the picture, blurred and added back.
#include "battle/PostEffectBase.h"

class Bloom : public PostEffectBase {
 public:
  int iterations = 3;
  float blurSpread = 0.6f;
  int downSample = 2;
  float luminanceThreshold = 0.6f;
  float glowIntensity = 1;

  void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                     const std::shared_ptr<engine::RenderTexture>& destination) override;
};
