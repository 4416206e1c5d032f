#include "input/Finger.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "framework/core/GameManager.h"
#include "state/CacheSystem.h"

namespace {

// The camera that shows the 3D scene: the game's, or in a scene without the game (a developer's
// test scene) the main camera.
engine::Camera* SceneCamera() {
  GameManager* gm = GameManager::Instance();
  auto cache = gm ? gm->CacheSystem() : nullptr;
  engine::Camera* camera = cache ? cache->Camera3D() : nullptr;
  return camera ? camera : engine::Camera::Main();
}

bool IsUi(const engine::GameObject* go) { return go->GetComponent<engine::RectTransform>() != nullptr; }

std::string Name(const engine::GameObject* go) { return "\"" + go->transform().Path() + "\""; }

std::string ScreenText() {
  return "the " + std::to_string(engine::Device::ScreenWidth()) + "x" + std::to_string(engine::Device::ScreenHeight()) +
         " screen";
}

// Points of a UI rectangle a finger may try, the centre first and then the nearest to it, so that
// a button covered in part is pressed where it shows.
std::vector<engine::Vector2> UiPoints(const engine::GameObject* go) {
  const engine::Vector2 centre = engine::ScreenCenterOf(go);
  const engine::Rect rect = engine::ScreenRectOf(go);
  constexpr int kGrid = 9;
  std::vector<engine::Vector2> points;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j)
      points.push_back({rect.x + rect.width * (i + 0.5f) / kGrid, rect.y + rect.height * (j + 0.5f) / kGrid});
  std::stable_sort(points.begin(), points.end(), [&](engine::Vector2 a, engine::Vector2 b) {
    return engine::Vector2::Distance(a, centre) < engine::Vector2::Distance(b, centre);
  });
  points.insert(points.begin(), centre);
  return points;
}

// Where the 3D camera shows an object (z: its depth in front of the camera), its own position
// first and then its colliders' centres.
std::vector<engine::Vector3> ScenePoints(const engine::GameObject* go, engine::Camera* camera) {
  std::vector<engine::Vector3> points{camera->WorldToScreenPoint(go->transform().Position())};
  for (const engine::Collider* collider : go->GetComponentsInChildren<engine::Collider>())
    if (collider->Enabled())
      points.push_back(camera->WorldToScreenPoint(collider->gameObject()->transform().TransformPoint(collider->Center())));
  return points;
}

}  // namespace

std::string Finger::PointText(engine::Vector2 p) {
  std::ostringstream text;
  text << "(" << p.x << ", " << p.y << ")";
  return text.str();
}

std::string Finger::OffScreen(engine::Vector2 p) {
  const int width = engine::Device::ScreenWidth(), height = engine::Device::ScreenHeight();
  if (p.x >= 0 && p.y >= 0 && p.x < width && p.y < height) return "";
  return "it lies outside " + ScreenText();
}

Finger::Reach Finger::At(const engine::GameObject* go, engine::Vector2 p, const engine::GameObject* ignore, Touch touch) {
  Reach reach{p, ""};
  const std::string where = (go ? Name(go) : std::string("the scene")) + " at " + PointText(p);
  if (!OffScreen(p).empty()) {
    reach.problem = where + " lies outside " + ScreenText();
    return reach;
  }
  // A lift is the end of a press already checked: on the phone it may happen over anything.
  if (touch == Touch::Lift) return reach;
  const bool ui = go && IsUi(go);
  for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(p)) {
    const engine::GameObject* top = hit.gameObject.Get();
    if (!top || (ignore && top->transform().IsChildOf(&ignore->transform()))) continue;
    if (ui && top->transform().IsChildOf(&go->transform())) return reach;
    reach.problem = where + " is covered by \"" + top->transform().Path() + "\", which takes the hit";
    return reach;
  }
  if (ui) {
    reach.problem = where + " takes no hit: it has no graphic a finger could press";
    return reach;
  }
  // The scene takes a tap with the physics ray from its camera through the point, as the lobby does.
  engine::Camera* camera = SceneCamera();
  if (!camera || !go) return reach;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay({p.x, p.y, 0}), hit)) {
    reach.problem = where + " is not met by the scene's ray from there, which meets no collider";
    return reach;
  }
  const engine::GameObject* met = hit.collider ? hit.collider->gameObject() : nullptr;
  if (met && met->transform().IsChildOf(&go->transform())) return reach;
  reach.problem = where + " is hidden by \"" + (met ? met->transform().Path() : std::string("?")) +
                  "\", whose collider the scene's ray from there meets first";
  return reach;
}

Finger::Reach Finger::On(const engine::GameObject* go, const engine::GameObject* ignore, Touch touch) {
  std::vector<engine::Vector2> points;
  if (IsUi(go)) {
    points = UiPoints(go);
  } else if (engine::Camera* camera = SceneCamera()) {
    const std::vector<engine::Vector3> shown = ScenePoints(go, camera);
    if (shown.front().z <= 0) return {{shown.front().x, shown.front().y}, Name(go) + " lies behind the 3D camera"};
    for (const engine::Vector3& s : shown)
      if (s.z > 0) points.push_back({s.x, s.y});
  } else {
    points.push_back(engine::ScreenCenterOf(go));
  }
  Reach first;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Reach reach = At(go, points[i], ignore, touch);
    if (reach.problem.empty()) return reach;
    if (i == 0) first = std::move(reach);
  }
  return first;
}

void Finger::Press(engine::Vector2 from, engine::Vector2 to, int moves) {
  from_ = from;
  to_ = to;
  moves_ = moves;
  moved_ = 0;
  down_ = true;
  engine::Input::MouseDown(from_);
}

bool Finger::Step() {
  if (!down_) return true;
  if (moved_ < moves_) {
    ++moved_;
    engine::Input::MouseMove(engine::Vector2::Lerp(from_, to_, static_cast<float>(moved_) / static_cast<float>(moves_)));
    return false;
  }
  Lift();
  return true;
}

void Finger::Lift() {
  if (!down_) return;
  engine::Input::MouseUp(to_);
  down_ = false;
}
