#pragma once
// Graphics: the drawable parts of the UI. Headless: they are drawn only into
// snapshots (engine/render/FrameDrawer.h); a
// graphic's colour, enabled state and raycast-target flag decide what tests
// read and what pointer events hit. Masks clip the hits of graphics below them.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/resources/Assets.h"

namespace engine {

class Canvas;
class Camera;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  /// Whether pointer events can hit this graphic.
  bool raycastTarget = true;
  /// Optional material (shared until changed by the game).
  std::shared_ptr<Material> material;

  RectTransform& rectTransform() const;
  /// The canvas this graphic is drawn on, or nullptr.
  Canvas* canvas() const;
  /// The alpha a cross-fade gave this graphic's renderer (1 unless faded; colour is kept apart).
  float CanvasRendererAlpha() const { return rendererAlpha_; }
  /// Fades the renderer's alpha (headless: at once).
  void CrossFadeAlpha(float alpha) { rendererAlpha_ = alpha; }
  /// True when the screen point (pixels) hits the graphic: its rectangle, the masks above it
  /// and the canvas groups above it all let it through. Enabled state and raycastTarget are the
  /// caller's business.
  virtual bool Raycast(Vector2 screen, const Camera* eventCamera) const;

 protected:
  void OnAttached() override;

 private:
  float rendererAlpha_ = 1.0f;
};

/// A graphic that masks can clip.
class MaskableGraphic : public Graphic {
 public:
  bool maskable = true;
};

class Image : public MaskableGraphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// Fraction shown of a filled image, 0 to 1.
  float FillAmount() const { return fillAmount_; }
  /// Sets the fraction, clamped to [0, 1].
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
  /// Sizes the rectangle to the sprite's "size" (nothing without a sprite).
  void SetNativeSize();

 private:
  float fillAmount_ = 1.0f;
};

/// An image showing a texture: a texture object (a camera's render target), else one by name.
class RawImage : public MaskableGraphic {
 public:
  std::string texture;
  /// The texture object shown; when set it stands before the named texture.
  std::shared_ptr<Texture> mainTexture;
  Rect uvRect{0, 0, 1, 1};
};

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8
};

class Text : public MaskableGraphic {
 public:
  std::string text;
  std::string font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  float lineSpacing = 1.0f;

  /// Headless metrics: each character is half the font size wide, each line one font size high.
  float PreferredWidth() const;
  float PreferredHeight() const;
};

/// Clips the hits of everything below it to its rectangle.
class RectMask2D : public Behaviour {
 public:
  bool Contains(Vector2 screen, const Camera* eventCamera) const;
};

/// Clips the hits of everything below it to its rectangle (the graphic on its object is the mask shape).
class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;
  bool Contains(Vector2 screen, const Camera* eventCamera) const;
};

/// Counts the characters (code points) of a UTF-8 text.
int Utf8Length(const std::string& text);

}  // namespace engine
