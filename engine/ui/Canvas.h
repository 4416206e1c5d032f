#pragma once
// Canvases hold UI objects. A root canvas in screen space covers the screen:
// its rectangle is the screen size divided by its scale factor, which its
// canvas scaler sets. Overlay canvases map world units to screen pixels; camera
// canvases sit planeDistance in front of their camera; world-space canvases
// are placed like any object and seen through their camera.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/ui/ObjectRef.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera of a camera or world-space canvas.
  Ref<Camera> worldCamera;
  /// Distance of a camera canvas in front of its camera, in world units.
  float planeDistance = 100.0f;
  /// Drawing order among root canvases (and nested ones with overrideSorting): higher is on top.
  int sortingOrder = 0;
  bool overrideSorting = false;
  /// Scale factor used when no canvas scaler sets one.
  float scaleFactor = 1.0f;

  /// True when no enabled canvas is above this one.
  bool IsRootCanvas() const;
  /// The topmost canvas of this one's hierarchy.
  Canvas* RootCanvas() const;
  /// The scale factor in effect: the scaler's, else scaleFactor.
  float EffectiveScaleFactor() const;
  /// The camera that sees this canvas for pointer events (nullptr for overlay).
  Camera* EventCamera() const;
  /// True when this canvas sorts on its own (a root, or nested with overrideSorting).
  bool SortsOnItsOwn() const { return IsRootCanvas() || overrideSorting; }
  RectTransform& rectTransform() const;

 protected:
  void OnAttached() override;
};

/// Scales a root canvas to the screen.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  CanvasScaler();
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  /// Design resolution in pixels (defaults to UiSettings::DesignSize()).
  Vector2 referenceResolution;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 scales by the width, 1 by the height, between them a blend.
  float matchWidthOrHeight = 0.0f;
  /// Scale factor in ConstantPixelSize mode.
  float scaleFactor = 1.0f;

  /// The scale factor for the present screen size.
  float ComputeScaleFactor() const;
};

/// Alpha, interaction and ray-cast blocking for an object and its children.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// False when an enabled group at or above the object blocks ray casts.
  static bool AllowsRaycast(const GameObject* g);
  /// False when an enabled group at or above the object is not interactable.
  static bool AllowsInteraction(const GameObject* g);
  /// The product of the enabled groups' alphas at and above the object.
  static float EffectiveAlpha(const GameObject* g);
};

/// One layer of UI drawing: a root canvas, or a nested canvas that sorts on its own.
struct CanvasDrawGroup {
  /// Drawn in screen pixels above every camera and world canvas.
  bool overlay = false;
  int sortingOrder = 0;
  /// The order the group was found in; breaks ties.
  int discovery = 0;
  /// The camera that sees the group (nullptr: screen pixels).
  Camera* camera = nullptr;
  /// Its enabled graphics on active objects, bottom first (hierarchy order).
  std::vector<Graphic*> graphics;
};

/// Every enabled root canvas's groups, bottom first: the order graphics are drawn in, and the hit
/// test's order read from the top.
std::vector<CanvasDrawGroup> CanvasDrawOrder();

}  // namespace engine
