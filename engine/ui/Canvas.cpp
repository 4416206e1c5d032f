/*
 * Works out which canvas, camera, scale and group settings apply to a UI object, and the order
 * graphics are drawn in. Settings are found by walking up the parents on each call and are not
 * cached here, so a changed flag counts from the next call. CanvasDrawOrder starts at the enabled
 * root canvases, collects graphics down the hierarchy into groups and sorts the groups;
 * EventSystem::RaycastAll reads the same list backwards.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSettings.h"

namespace engine {

void Canvas::OnAttached() {
  gameObject()->GetOrAddComponent<RectTransform>();
  EventSystem::EnsureInstalled();
}

RectTransform& Canvas::rectTransform() const { return *gameObject()->GetOrAddComponent<RectTransform>(); }

bool Canvas::IsRootCanvas() const {
  for (GameObject* g = gameObject()->Parent(); g; g = g->Parent())
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->Enabled()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() const {
  // Starts with this canvas and is overwritten by each enabled one further up, so the topmost wins
  // and a root returns itself.
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* g = gameObject()->Parent(); g; g = g->Parent())
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->Enabled()) root = c;
  return root;
}

float Canvas::EffectiveScaleFactor() const {
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
    return scaler->ComputeScaleFactor();
  return scaleFactor;
}

Camera* Canvas::EventCamera() const {
  // The root's mode and camera decide; those set on a nested canvas are ignored.
  const Canvas* root = RootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera.Get();
    case RenderMode::WorldSpace: {
      Camera* cam = root->worldCamera.Get();
      return cam ? cam : Camera::Main();
    }
  }
  return nullptr;
}

CanvasScaler::CanvasScaler() : referenceResolution(UiSettings::DesignSize()) {}

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
  const float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      const float match = Mathf::Clamp01(matchWidthOrHeight);
      // Blending logarithms makes doubling and halving cancel out: sx = 2, sy = 0.5 and match =
      // 0.5 give 2^0 = 1, where a plain average would give 1.25.
      const float logAverage = std::log2(sx) + (std::log2(sy) - std::log2(sx)) * match;
      return std::pow(2.0f, logAverage);
    }
    // For a 1000x500 reference on a 2000x500 screen the ratios are 2 and 1. Expand takes 1, a
    // canvas of 2000x500 that holds the whole reference; Shrink takes 2, a canvas of 1000x250 that
    // stays within it.
    case ScreenMatchMode::Expand: return sx < sy ? sx : sy;
    case ScreenMatchMode::Shrink: return sx > sy ? sx : sy;
  }
  return 1.0f;
}

namespace {
// Walks the enabled groups from g upwards; fn(group) returns false to stop with false.
template <class F>
bool WalkGroups(const GameObject* g, F&& fn) {
  for (; g; g = g->Parent()) {
    bool stop = false;
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!fn(*group)) return false;
      // Only objects further up are skipped; this group and the others on the same object still
      // count.
      if (group->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}
}  // namespace

// A group with blocksRaycasts false ends the walk with false, which hides the object from ray
// casts; a group with true leaves the answer to the groups above.
bool CanvasGroup::AllowsRaycast(const GameObject* g) {
  return WalkGroups(g, [](const CanvasGroup& c) { return c.blocksRaycasts; });
}

bool CanvasGroup::AllowsInteraction(const GameObject* g) {
  return WalkGroups(g, [](const CanvasGroup& c) { return c.interactable; });
}

float CanvasGroup::EffectiveAlpha(const GameObject* g) {
  float alpha = 1.0f;
  WalkGroups(g, [&alpha](const CanvasGroup& c) {
    alpha *= c.alpha;
    return true;
  });
  return alpha;
}

namespace {
// The group is passed as an index because push_back can move the vector's elements. It is passed
// by value, so a nested canvas redirects its own subtree but not its siblings.
void CollectDrawGroups(GameObject* g, std::size_t group, std::vector<CanvasDrawGroup>& groups) {
  if (!g->ActiveInHierarchy() || g->IsDestroyed()) return;
  for (Canvas* c : g->GetComponents<Canvas>()) {
    if (!c->Enabled() || !c->overrideSorting || c->IsRootCanvas()) continue;
    // A nested canvas that sorts on its own starts a group of its own.
    CanvasDrawGroup nested;
    // Overlay and camera come from the enclosing group; only the sorting order is the nested
    // canvas's own.
    nested.overlay = groups[group].overlay;
    nested.sortingOrder = c->sortingOrder;
    nested.discovery = static_cast<int>(groups.size());
    nested.camera = groups[group].camera;
    groups.push_back(nested);
    group = groups.size() - 1;
    break;
  }
  // An object's graphics are added before its children's, so children are drawn on top.
  for (Graphic* gr : g->GetComponents<Graphic>())
    if (gr->Enabled()) groups[group].graphics.push_back(gr);
  for (Transform* child : g->transform().Children()) CollectDrawGroups(child->gameObject(), group, groups);
}
}  // namespace

std::vector<CanvasDrawGroup> CanvasDrawOrder() {
  std::vector<CanvasDrawGroup> groups;
  for (Canvas* c : World::FindObjectsOfType<Canvas>()) {
    if (!c->Enabled() || c->IsDestroyed() || !c->IsRootCanvas()) continue;
    CanvasDrawGroup root;
    // A camera canvas without a camera is drawn as an overlay, which agrees with the nullptr
    // EventCamera returns for it.
    root.overlay = c->renderMode == RenderMode::ScreenSpaceOverlay ||
                   (c->renderMode == RenderMode::ScreenSpaceCamera && !c->worldCamera.Get());
    root.sortingOrder = c->sortingOrder;
    root.discovery = static_cast<int>(groups.size());
    root.camera = c->EventCamera();
    groups.push_back(root);
    CollectDrawGroups(c->gameObject(), groups.size() - 1, groups);
  }
  // Bottom first: camera and world canvases under overlays, then by sorting order, then by discovery.
  std::stable_sort(groups.begin(), groups.end(), [](const CanvasDrawGroup& a, const CanvasDrawGroup& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.discovery < b.discovery;
  });
  return groups;
}

}  // namespace engine
