/*
 * Runs the player's opening launch: a drag on the slingshot panel picks a direction and a force
 * level, the car turns to face it, and letting go pushes the car. Init parses the launch text,
 * places the camera and the arrow fans and binds the drag; OnDrag sets the targets, and
 * FixedUpdate eases car and camera toward them. Once the drag has ended and the car has stopped
 * turning, FixedUpdate calls Launch, which leads through LaunchStart, LaunchPush and LaunchEnd by
 * InvokeFixed delays. A cancelled drag or a refused Init leaves that chain at LaunchStart, so the
 * battle still starts and the entity is still removed.
 */
#include "battle/BattleSlingshotEntity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "battle/BattleCameraView.h"
#include "battle/BattleSlingshotUIView.h"
#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "battle/RoomVehicleEntity.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/EventSystem.h"
#include "framework/data/ZmCells.h"
#include "framework/ui/PanelLookup.h"
#include "state/CacheSystem.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/WheelComponent.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr const char* kAheadDirection = "Effects/Prefabs/FX_Launch_backward_Direction";
constexpr const char* kBackwardDirection = "Effects/Prefabs/FX_Launch_ahead_Direction";
constexpr const char* kAheadBlue = "Effects/Prefabs/FX_Launch_ahead_Blue";
constexpr const char* kAheadWhite = "Effects/Prefabs/FX_Launch_ahead_White";
constexpr const char* kBackwardBlue = "Effects/Prefabs/FX_Launch_backward_Blue";
constexpr const char* kBackwardWhite = "Effects/Prefabs/FX_Launch_backward_White";
constexpr const char* kDash = "Effects/Prefabs/FX_Launch_Dash";

// The arrows' tints: grey while aiming, red while hovering over cancel (174, 153, 52 and 191, 255, 64 of 255).
constexpr engine::Color kGrey[3] = {
    {0.682353f, 0.682353f, 0.682353f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.2039216f, 0.2039216f, 0.2039216f, 1}};
constexpr engine::Color kRed[3] = {{0.7490196f, 0, 0, 1}, {1, 0, 0, 1}, {0.2509804f, 0, 0, 1}};

// Appends to out and stops at the first bad part, so after a failure out may hold the numbers
// before it. Infinity and NaN are refused because the values end up as physics forces and delays.
bool ParseFloats(std::string_view text, std::vector<float>& out) {
  for (std::string_view part : ZmSplit(text, ',')) {
    float v = 0;
    if (!ZmParseFloat(part, v) || !std::isfinite(v)) return false;
    out.push_back(v);
  }
  return true;
}

// The order of the children matters: AdjustVFX compares a child's index with dir to find the
// chosen arrow.
std::vector<engine::Handle<engine::GameObject>> ChildrenOf(engine::GameObject* go) {
  std::vector<engine::Handle<engine::GameObject>> out;
  if (!go) return out;
  for (engine::Transform* child : go->transform().Children()) out.emplace_back(child->gameObject());
  return out;
}

using panel_lookup::SetActive;

// Clears the handle as well, so a second call on the same handle does nothing more than clear it
// again.
void DestroyObject(engine::Handle<engine::GameObject>& go) {
  if (engine::GameObject* g = go.Get()) engine::GameObject::Destroy(g);
  go = nullptr;
}

// The lower limit wins when the range is empty: Clamp(5, 0, -1) gives 0.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

engine::ParticleSystem* FirstChildParticles(engine::GameObject* go) {
  if (!go || go->transform().ChildCount() == 0) return nullptr;
  return go->transform().GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
}

// Puts a launch effect on the car (when there is one), turned against the push side, and plays
// the particles of its first child; those particles.
engine::ParticleSystem* PlayOnCar(engine::GameObject* effect, engine::Transform* car, const engine::Vector3& up,
                                  int ifUpper) {
  engine::ParticleSystem* particles = FirstChildParticles(effect);
  if (car) {
    effect->transform().SetParent(car, true);
    effect->transform().SetLocalPosition(engine::Vector3::Zero());
    // With ifUpper -1 the two signs cancel and the effect keeps its forward; with 1 it is turned
    // round.
    effect->transform().SetLocalRotation(
        engine::Quaternion::LookRotation(effect->transform().Forward() * -1.0f * static_cast<float>(ifUpper), up));
  }
  if (particles) particles->Play();
  return particles;
}

// Gives null when the object is gone, so callers look the transform up at each use and test it
// instead of keeping a pointer.
engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& go) {
  engine::GameObject* g = go.Get();
  return g ? &g->transform() : nullptr;
}

}  // namespace

// Records are split by '|', each as direction in degrees;forces;follow times. For example
// "0;100,200;1,2|180;50;1" gives key 0 two levels, (100, 1) and (200, 2), and key pi one level,
// (-50, 1). The first bad record ends the parse with false and a message, leaving out partly
// filled.
bool BattleSlingshotEntity::ParseLaunchParams(const std::string& text, LaunchParams& out, std::string& error) {
  out = {};
  bool hasZero = false;
  for (std::string_view record : ZmSplit(text, '|')) {
    const std::vector<std::string_view> fields = ZmSplit(record, ';');
    if (fields.size() != 3) {
      error = "a record without three fields: " + std::string(record);
      return false;
    }
    float degree = 0;
    std::vector<float> forces, times;
    // Only the first comma part of the direction field is read; further parts are ignored.
    if (!ZmParseFloat(ZmSplit(fields[0], ',')[0], degree) || !std::isfinite(degree) || !ParseFloats(fields[1], forces) ||
        !ParseFloats(fields[2], times)) {
      error = "a number that does not parse: " + std::string(record);
      return false;
    }
    // Each force needs its own follow time at the same index; surplus times are ignored.
    if (forces.empty() || times.size() < forces.size()) {
      error = "fewer follow times than forces: " + std::string(record);
      return false;
    }
    // The radian value is the map key and also what the direction lists hold. Lookups compare
    // floats exactly, so both must come from this one product.
    const float radians = degree * kDegToRad;
    if (out.degreeToForceLv.count(radians)) {
      error = "a repeated direction: " + std::string(record);
      return false;
    }
    hasZero = hasZero || degree == 0;
    // Strictly between 90 and 270 degrees the car is pushed backward, which is stored as a
    // negative force; 90 and 270 themselves count as forward directions.
    const bool reverse = degree > 90 && degree < 270;
    std::vector<BattleSlingshotEntity_launchParam>& levels = out.degreeToForceLv[radians];
    for (std::size_t i = 0; i < forces.size(); ++i) levels.push_back({reverse ? -forces[i] : forces[i], times[i]});
    if (reverse)
      out.upperDegreeList.push_back(radians);
    else if (degree < 90)
      out.lowerBelow90.push_back(radians);
    else
      out.lowerFrom90.push_back(radians);
    out.lastSign = reverse ? -1 : 1;
  }
  // Direction 0 is required because Init asks for its level count, and because it guarantees that
  // the forward list has an entry to divide by and index.
  if (!hasZero) {
    error = "no direction 0";
    return false;
  }
  return true;
}

BattleSlingshotEntity::BattleSlingshotEntity(std::string data_, float carMoveSpd_, float cameraMoveSpd_,
                                             BattleSlingshotUIView* panel, float timeStayAfterLaunch_,
                                             std::string LaunchEffectPath_)
    : carMoveSpd(carMoveSpd_),
      cameraMoveSpd(cameraMoveSpd_),
      timeStayAfterLaunch(timeStayAfterLaunch_),
      LaunchEffectPath(std::move(LaunchEffectPath_)),
      data(std::move(data_)) {
  battleSlingshotUIView = panel;
  if (carMoveSpd < 0 || cameraMoveSpd < 0) engine::Log::Error("弹射行为配置错误");
}

// Both Add and Remove take the delegate built here, so the handler removed is the same object and
// method pair that was added.
engine::Delegate<void(const engine::DragGesture&)> BattleSlingshotEntity::DragHandler() {
  return {this, &BattleSlingshotEntity::OnDrag};
}

// dragBound_ makes repeated calls harmless. Binding without a recogniser leaves the flag false, so
// a later call can still bind; unbinding clears it even when the recogniser has already gone.
void BattleSlingshotEntity::BindDrag(bool bind) {
  BattleCameraView* view = battleCameraView.Get();
  engine::DragRecognizer* drag = view ? view->dragRecognizer.Get() : nullptr;
  if (bind && !dragBound_ && drag) {
    drag->onRecognized.Add(DragHandler());
    dragBound_ = true;
  } else if (!bind && dragBound_) {
    if (drag) drag->onRecognized.Remove(DragHandler());
    dragBound_ = false;
  }
}

void BattleSlingshotEntity::Init() {
  WhiteVFXMat.clear();
  slingshotUIRaycastResults.clear();
  ifSkipSlingshot = false;
  isNotHoverOnCancel = true;

  _battlefieldControlSystem = std::dynamic_pointer_cast<BattlefieldControlSystem>(system.lock());
  auto battle = GameManager::Instance()->GetSystem<BattleSystem>();
  playerVehicle = battle ? battle->_myVehicleEntity : nullptr;
  BodyView* body = playerVehicle ? playerVehicle->bodyView.Get() : nullptr;
  engine::Camera* camera = CacheSystem()->Camera3D();
  // A car without a body (an unknown body from the server) has nothing to aim: the fight goes on without a launch.
  if (!body || !camera) {
    engine::Log::Error(std::string("弹射行为无法开始：") + (!body ? "玩家车辆没有车身" : "没有3D摄像机"));
    RefuseLaunch();
    return;
  }
  // Parsing comes before the camera is moved or the drag is bound, so refused parameters leave
  // both as they were.
  LaunchParams params;
  std::string error;
  if (!ParseLaunchParams(data, params, error)) {
    engine::Log::Error("弹射参数错误：" + error);
    RefuseLaunch();
    return;
  }

  engine::Transform& car = body->transform();
  playerTrans = car.gameObject();
  cameraTrans = camera->gameObject();
  battleCameraView = camera->gameObject()->GetComponent<BattleCameraView>();
  // The start pose is kept because the car itself turns during aiming; launch angles are measured
  // from this heading, not from the present one.
  up = car.Up();
  forward = car.Forward();
  ifUpperAllowed = false;
  isLaunched = false;

  engine::Transform& cam = camera->transform();
  cam.SetPosition(car.Position() - forward * defaultHorizontalDisFromCar + engine::Vector3{0, defaultVerticalDisFromCar, 0});
  cam.SetEulerAngles({15, car.EulerAngles().y, 0});

  BindDrag(true);

  degreeToForceLv = params.degreeToForceLv;
  upperDegreeList = params.upperDegreeList;
  std::sort(upperDegreeList.begin(), upperDegreeList.end());
  // Puts the forward directions in one sweep with 0 in the middle: 0, 30 and 330 degrees become
  // 30, 0, 330. Each half is sorted downward and the half from 90 up is appended, since a single
  // sort would put 330 next to 30.
  std::sort(params.lowerBelow90.begin(), params.lowerBelow90.end(), std::greater<float>());
  std::sort(params.lowerFrom90.begin(), params.lowerFrom90.end(), std::greater<float>());
  lowerDegreeList = params.lowerBelow90;
  lowerDegreeList.insert(lowerDegreeList.end(), params.lowerFrom90.begin(), params.lowerFrom90.end());
  ifUpperAllowed = !upperDegreeList.empty();
  ifUpper = params.lastSign;
  // The middle index is the direction of a drag without sideways movement: of three entries it is
  // 1, which is 0 degrees in 30, 0, 330.
  lowerMid = static_cast<int>(lowerDegreeList.size()) / 2;
  upperMid = static_cast<int>(upperDegreeList.size()) / 2;
  // Starting values only; the start of a drag works them out again from the real screen width. An
  // empty backward list makes its value infinite, but GetCarTargetPos returns before dividing by
  // it.
  lowerDirChangePixels = 960.0f / static_cast<float>(lowerDegreeList.size());
  upperDirChangePixels = 960.0f / static_cast<float>(upperDegreeList.size());

  InitPos = targetPos = car.Position();
  carTargetRot = car.Rotation();
  newDirVector = engine::Vector3::Zero();
  if (BattleSlingshotUIView* panel = battleSlingshotUIView.Get()) panel->InitBG(LevelCount(0));

  InitCameraFollow();

  const engine::Quaternion look = engine::Quaternion::LookRotation(-forward, up);
  for (auto [path, slot] : {std::pair{kAheadDirection, &aheadDirP}, std::pair{kBackwardDirection, &backwardDirP}}) {
    engine::GameObject* go = DynamicLoadObject(path, &car);
    *slot = go;
    if (!go) continue;
    // The arrow lies at world height 0, whatever the car's own height is.
    go->transform().SetPosition({car.Position().x, 0, car.Position().z});
    go->transform().SetLocalRotation(look);
    (slot == &aheadDirP ? _aheadDir : _backwardDir) = ChildrenOf(go);
    go->SetActive(false);
  }
  engine::Log::Info("handle SlingShot");
}

// Loads the four arrow fans, forward and backward in blue and white, and gives them the car's pose
// once. At first only the forward white fan is shown. A fan that fails to load is left with no
// children, and the loops over it do nothing.
void BattleSlingshotEntity::InitCameraFollow() {
  engine::Transform* car = TransformOf(playerTrans);
  const struct {
    const char* path;
    engine::Handle<engine::GameObject>* parent;
    std::vector<engine::Handle<engine::GameObject>>* children;
  } fans[] = {{kAheadBlue, &parentLaunchAheadBlue, &LaunchAheadBlue},
              {kAheadWhite, &parentLaunchAheadWhite, &LaunchAheadWhite},
              {kBackwardBlue, &parentLaunchBackwardBlue, &LaunchBackwardBlue},
              {kBackwardWhite, &parentLaunchBackwardWhite, &LaunchBackwardWhite}};
  for (const auto& fan : fans) {
    engine::GameObject* go = DynamicLoadObject(fan.path);
    *fan.parent = go;
    if (!go) continue;
    if (car) go->transform().SetPositionAndRotation(car->Position(), car->Rotation());
    *fan.children = ChildrenOf(go);
  }
  SetActive(parentLaunchAheadBlue, false);
  SetActive(parentLaunchAheadWhite, true);
  SetActive(parentLaunchBackwardBlue, false);
  SetActive(parentLaunchBackwardWhite, false);

  // Collects up to three materials from the first white arrow. They are shared materials, so a
  // tint also shows on every other renderer that uses them. Parts without a renderer or material
  // are skipped, which can leave fewer than three.
  WhiteVFXMat.clear();
  if (!LaunchAheadWhite.empty())
    if (engine::GameObject* first = LaunchAheadWhite[0].Get())
      for (int i = 0; i < 3 && i < first->transform().ChildCount(); ++i)
        if (auto* r = first->transform().GetChild(i)->gameObject()->GetComponent<engine::Renderer>())
          if (r->sharedMaterial) WhiteVFXMat.push_back(r->sharedMaterial);
  Tint(kGrey);

  isRestrained = false;
  isCarMoving = false;
  // The camera follows from the start, before any drag, while the car waits for a target rotation.
  isCameraFollowing = true;
  CheckIfReadyForLaunch = false;
}

void BattleSlingshotEntity::Tint(const engine::Color (&colors)[3]) {
  for (std::size_t i = 0; i < WhiteVFXMat.size() && i < 3; ++i) WhiteVFXMat[i]->SetColor("_TintColor", colors[i]);
}

// The lookup needs the exact float of the key, so pass 0 or a value taken from the direction
// lists, not a newly computed angle. An unknown direction has 0 levels.
int BattleSlingshotEntity::LevelCount(float radians) const {
  auto it = degreeToForceLv.find(radians);
  return it == degreeToForceLv.end() ? 0 : static_cast<int>(it->second.size());
}

// Looks at every hit under the point and not just the topmost, so the named object is found even
// when another panel element covers it.
bool BattleSlingshotEntity::HitsPanel(const engine::Vector2& screen, const char* name) {
  slingshotUIRaycastResults.clear();
  BattleSlingshotUIView* panel = battleSlingshotUIView.Get();
  if (!panel) return false;
  // The panel's own hit test: what lies under the point within the panel.
  for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screen))
    if (engine::GameObject* go = hit.gameObject.Get(); go && go->transform().IsChildOf(&panel->transform()))
      slingshotUIRaycastResults.push_back(hit);
  for (const engine::RaycastResult& hit : slingshotUIRaycastResults)
    if (engine::GameObject* go = hit.gameObject.Get(); go && go->Name() == name) return true;
  return false;
}

// A drag counts only if it starts on the joystick; a start elsewhere leaves _isDraging false and
// its later phases are ignored. Updates steer the aim, and any other phase ends it for good, as
// the handler is then unbound.
void BattleSlingshotEntity::OnDrag(const engine::DragGesture& gesture) {
  if (gesture.phase == engine::GesturePhase::Started && !_isDraging) {
    if (!HitsPanel(gesture.startPosition, "SlingshotJoystick")) return;
    slingshotUIRaycastResults.clear();
    engine::Log::Info("拖拽开始");
    _isDraging = true;
    _dragPos = {0, 0};
    // The joystick's reach runs from the touch to the screen edges: x is the negative distance to
    // the right edge, y the height of the touch. On a 1920 wide screen a touch at (1600, 300)
    // gives (-320, 300).
    dragSquareLowerBound = {gesture.startPosition.x - static_cast<float>(engine::Device::ScreenWidth()),
                            gesture.startPosition.y};
    // With 320 pixels and three forward directions, each step is about 107 pixels wide.
    const float width = std::fabs(dragSquareLowerBound.x);
    upperDirChangePixels = width / static_cast<float>(upperDegreeList.size());
    lowerDirChangePixels = width / static_cast<float>(lowerDegreeList.size());
    forceLevelGapCalcu = static_cast<int>(dragSquareLowerBound.y) - 40;
    engine::Log::Info("dragSquareLowerBound.y:" + std::to_string(dragSquareLowerBound.y));
    // The slopes of the box's two diagonals, for SquareRestrain: (-320, 300) gives -0.9375 and
    // 0.9375.
    GradientOfSquare = {dragSquareLowerBound.y / dragSquareLowerBound.x, -dragSquareLowerBound.y / dragSquareLowerBound.x};
    return;
  }
  if (!_isDraging || CheckIfReadyForLaunch) return;
  if (gesture.phase == engine::GesturePhase::Updated) {
    // Summed even while the finger is over cancel, so the stick resumes from the finger's real
    // offset on leaving it.
    _dragPos += gesture.deltaTranslation;
    BattleSlingshotUIView* panel = battleSlingshotUIView.Get();
    if (HitsPanel(gesture.position, "SlingshotCancel")) {
      // Runs once on entering the cancel area: the fan turns red, the panel is reset and the car
      // turns back to its starting heading.
      if (isNotHoverOnCancel) {
        ResetVFX(0);
        if (panel) {
          panel->InitBG(LevelCount(0));
          panel->OnInitOrCancel();
        }
        isNotHoverOnCancel = false;
        carTargetRot = engine::Quaternion::LookRotation(forward, up);
        isCarMoving = true;
      }
      return;
    }
    if (!isNotHoverOnCancel) {
      ResetVFX(1);
      isNotHoverOnCancel = true;
    }
    RestrainedDragPos = SquareRestrain(_dragPos.x, _dragPos.y);
    if (panel) panel->AnalogStick(RestrainedDragPos.x, RestrainedDragPos.y);
    // The further the stick is pulled up or down, the further FixedUpdate draws the camera back.
    HoriIncrement = std::fabs(RestrainedDragPos.y) * RatioOfDragCameraMove;
    GetCarTargetPos(RestrainedDragPos.x, RestrainedDragPos.y, gesture.deltaTranslation.x, gesture.deltaTranslation.y);
    // GetCarTargetPos needs a displaced point to work out the rotation; the car only turns while
    // aiming, so the target position goes back to the start.
    targetPos = InitPos;
    isCarMoving = true;
    // Must follow GetCarTargetPos, which sets currentDegree. With 260 pixels and two levels a step
    // is 130, so a pull of 150 gives level 1, and one of 300 gives 2, clamped to 1.
    const int levels = LevelCount(currentDegree);
    const int step = levels > 0 ? forceLevelGapCalcu / levels : 0;
    // A drag that starts within about 40 px of the bottom edge has no room for levels: level 0.
    forceLevel = step > 0 ? Clamp(static_cast<int>(std::fabs(RestrainedDragPos.y)) / step, 0, std::max(levels - 1, 0)) : 0;
    if (panel) panel->OnForceLevelChanged(forceLevel + 1, RestrainedDragPos.y > 0);
    return;
  }
  // Any other phase ends the drag; the launch waits for the car to stop turning.
  if (BattleSlingshotUIView* panel = battleSlingshotUIView.Get())
    if (engine::Vector2::Distance(gesture.position, panel->CancelPos) < panel->cancelButtonRadius) ifSkipSlingshot = true;
  // Nothing is launched here: FixedUpdate waits until the car faces its target. A release on
  // cancel takes the same way, with ifSkipSlingshot set.
  CheckIfReadyForLaunch = true;
  BindDrag(false);
}

// Points inside the bounds come back unchanged; others are moved along their line through the
// origin onto the box. With bounds (-320, 300), the point (-640, 150) becomes (-320, 75), and
// (-100, 600) becomes (-50, 300).
engine::Vector2 BattleSlingshotEntity::SquareRestrain(float x, float y) const {
  const engine::Vector2 bound = dragSquareLowerBound;
  if (x > bound.x && y < bound.y) return {x, y};
  // For x 0 the tiny divisor stands in for zero: (0, 450) gives an infinite slope, and bound.y / a
  // is then 0, so the point lands on (0, 300).
  const float a = y / (x == 0 ? x + std::numeric_limits<float>::denorm_min() : x);
  // A slope steeper than the diagonals meets the top or bottom edge first; otherwise the left or
  // right edge is the limit.
  if (a < GradientOfSquare.x || a > GradientOfSquare.y) return y > 0 ? engine::Vector2{bound.y / a, bound.y}
                                                                     : engine::Vector2{-bound.y / a, -bound.y};
  return x > 0 ? engine::Vector2{-bound.x, -(bound.x * a)} : engine::Vector2{bound.x, a * bound.x};
}

void BattleSlingshotEntity::GetCarTargetPos(float x, float y, float moveX, float moveY) {
  // Only a mainly vertical move changes the pull length, 200 pixels giving 10 units, so sweeping
  // sideways changes the direction alone.
  if (std::fabs(moveX) < std::fabs(moveY)) _dragLength = std::fabs(y) * 0.05f;
  const int forwardCount = static_cast<int>(lowerDegreeList.size());
  int counter = 0, sign = 1;
  if (y >= 0) {
    SetActive(backwardDirP, false);
    SetActive(aheadDirP, true);
    for (const auto& child : _aheadDir)
      if (engine::GameObject* g = child.Get()) {
        engine::Vector3 s = g->transform().LocalScale();
        // The arrow's length grows with the pull: y 70 gives a scale of 1.5.
        g->transform().SetLocalScale({s.x, s.y, y / 140 + 1});
      }
    // Without backward directions an upward drag only stretches the arrow; direction, side and car
    // rotation stay as they were.
    if (!ifUpperAllowed) return;
    counter = static_cast<int>(x / upperDirChangePixels);
    dir = Clamp(lowerMid + counter, 0, forwardCount - 1);
    currentDegree = upperDegreeList[Clamp(upperMid + counter, 0, static_cast<int>(upperDegreeList.size()) - 1)];
    sign = 1;
  } else {
    SetActive(aheadDirP, false);
    SetActive(backwardDirP, true);
    for (const auto& child : _backwardDir)
      if (engine::GameObject* g = child.Get()) {
        engine::Vector3 s = g->transform().LocalScale();
        g->transform().SetLocalScale({s.x, s.y, y / -130 + 1});
      }
    // The cast cuts toward zero, so the middle direction covers a step to either side. At about
    // 107 pixels a step, x 100 gives 0 and x -110 gives -1, which picks index 0 of three.
    counter = static_cast<int>(x / lowerDirChangePixels);
    dir = Clamp(lowerMid + counter, 0, forwardCount - 1);
    currentDegree = lowerDegreeList[dir];
    sign = -1;
  }
  tempCounter = counter;
  // The fans are swapped only when the drag crosses to the other side; doing it at each update
  // would hide the blue arrow again and again.
  if (ifUpper != sign) {
    ifUpper = sign;
    DirUpdownSwitch();
  }
  if (BattleSlingshotUIView* panel = battleSlingshotUIView.Get()) panel->InitBG(LevelCount(currentDegree));
  const engine::Vector3 f = forward;
  const float d = currentDegree;
  // The horizontal pull direction, opposite to the launch. With forward (0, 0, 1), 0 degrees gives
  // (0, 0, -1) and 30 degrees about (-0.5, 0, -0.87).
  newDirVector = {-(f.x * std::cos(d)) - f.z * std::sin(d), 0, f.x * std::sin(d) - f.z * std::cos(d)};
  targetPos = InitPos + newDirVector.Normalized() * _dragLength;
  // For forward launches ifUpper is -1 and flips the pull, so 30 degrees faces the car to (0.5, 0,
  // 0.87). For backward ones it is 1: 150 degrees faces it to (-0.5, 0, 0.87), and the negative
  // force then drives it the opposite way. With no pull length yet there is no direction to look
  // along, so the old rotation stays.
  if (!(targetPos == InitPos))
    carTargetRot = engine::Quaternion::LookRotation(targetPos * static_cast<float>(ifUpper) - InitPos * static_cast<float>(ifUpper), up);
}

void BattleSlingshotEntity::FixedUpdate() {
  // Tested before the turning below, so a turn that finishes in this step launches in the next
  // one. isLaunched keeps it to a single launch.
  if (CheckIfReadyForLaunch && !isCarMoving && !isLaunched) Launch();
  engine::Transform* car = TransformOf(playerTrans);
  if (!car) return;
  const float dt = engine::Engine::FixedDeltaTime();
  if (isCameraFollowing)
    if (engine::Transform* cam = TransformOf(cameraTrans)) {
      const engine::Vector3 f = car->Forward(), p = car->Position();
      // After the push the camera keeps its default distance; while aiming it moves back linearly
      // with the pull and up with its square. The height is an absolute world height in both
      // cases.
      if (isRestrained) {
        cameraTargetPosition = {p.x - f.x * defaultHorizontalDisFromCar, defaultVerticalDisFromCar,
                                p.z - f.z * defaultHorizontalDisFromCar};
      } else {
        const float h = defaultHorizontalDisFromCar + HoriIncrement;
        cameraTargetPosition = {p.x - f.x * h, defaultVerticalDisFromCar + HoriIncrement * HoriIncrement * RatioOfVertiHori,
                                p.z - f.z * h};
      }
      cameraDistance = engine::Vector3::Distance(cam->Position(), cameraTargetPosition);
      if (cameraDistance > 0) {
        // Dividing by the remaining distance makes the speed constant: speed 10 at a 0.02 second
        // step over 4 units gives 0.05. The cap of 1 prevents overshooting.
        const float fraction = std::min(cameraMoveSpd * dt / cameraDistance, 1.0f);
        cam->SetPosition(engine::Vector3::Lerp(cam->Position(), cameraTargetPosition, fraction));
        cam->LookAt(p);
      }
    }
  if (isCarMoving) {
    carDistance = engine::Quaternion::Angle(car->Rotation(), carTargetRot);
    if (carDistance == 0) {
      isCarMoving = false;
      // The blue arrow appears only once the car has finished turning; over cancel the red fan is
      // left alone.
      if (isNotHoverOnCancel) AdjustVFX();
    } else {
      const float fraction = std::min(carMoveSpd * dt / carDistance, 1.0f);
      car->SetRotation(engine::Quaternion::Lerp(car->Rotation(), carTargetRot, fraction));
      // Near the target a step can be too small to change the measured angle. Snapping there ends
      // the turn; otherwise isCarMoving would stay true and the launch would never come.
      if (engine::Quaternion::Angle(car->Rotation(), carTargetRot) == carDistance) {
        isCarMoving = false;
        if (isNotHoverOnCancel) AdjustVFX();
        car->SetRotation(carTargetRot);
      }
    }
  }
}

void BattleSlingshotEntity::Launch() {
  isLaunched = true;
  for (auto* go : {&aheadDirP, &backwardDirP, &parentLaunchAheadBlue, &parentLaunchAheadWhite, &parentLaunchBackwardBlue,
                   &parentLaunchBackwardWhite})
    DestroyObject(*go);
  // Direction and level are read here, after the last update, and the level is clamped to the
  // levels this direction has. An unknown direction leaves launchParam_ as it was.
  auto it = degreeToForceLv.find(currentDegree);
  if (it != degreeToForceLv.end() && !it->second.empty())
    launchParam_ = it->second[static_cast<std::size_t>(Clamp(forceLevel, 0, static_cast<int>(it->second.size()) - 1))];
  tDir = launchParam_.force > 0 ? -1 : 1;
  InvokeFixed(VoidDelegate(this, &BattleSlingshotEntity::LaunchStart), 0);
  _isDraging = false;
  GameManager::SetWaitingToTap(-1);
}

void BattleSlingshotEntity::LaunchStart() {
  // The battle is started and the runner told before the skip test, so a cancelled or refused
  // launch does not hold up the fight.
  if (auto battle = GameManager::Instance()->GetSystem<BattleSystem>()) battle->PreBattleStart();
  if (auto runner = _battlefieldControlSystem.lock()) runner->isSlingShotFinish = true;
  if (ifSkipSlingshot) {
    DestroyPanel();
    InvokeFixed(VoidDelegate(this, &BattleSlingshotEntity::RemoveSelf), 0);
    return;
  }
  engine::Transform* car = TransformOf(playerTrans);
  // The charge effect plays for timeStayAfterLaunch, after which LaunchPush removes it and applies
  // the force.
  engine::GameObject* effect = DynamicLoadObject(LaunchEffectPath, nullptr, std::nullopt, true);
  carLaunchEffectParent = effect;
  if (effect) carLaunchEffect = PlayOnCar(effect, car, up, ifUpper);
  InvokeFixed(VoidDelegate(this, &BattleSlingshotEntity::LaunchPush), timeStayAfterLaunch);
}

void BattleSlingshotEntity::LaunchPush() {
  DestroyObject(carLaunchEffectParent);
  engine::Transform* car = TransformOf(playerTrans);
  if (playerVehicle && playerVehicle->m_BodyComponent) {
    for (const auto& wheel : playerVehicle->m_BodyComponent->wheels)
      if (wheel) wheel->ApplyDrive(static_cast<float>(tDir));
    // The car faces forward even for a backward launch; the negative force stored by
    // ParseLaunchParams sends it the other way.
    if (const auto& rigid = playerVehicle->m_BodyComponent->m_Rigid; rigid && car)
      rigid->AddForce(car->Forward() * launchParam_.force, engine::ForceMode::Force);
  }
  if (engine::GameObject* dash = DynamicLoadObject(kDash, nullptr, std::nullopt, true)) {
    carDashEffectParent = dash;
    carDashEffect = PlayOnCar(dash, car, up, ifUpper);
  }
  // From here the camera trails at its default distance until cameraFollowTime has passed and
  // LaunchEnd removes the entity.
  isRestrained = true;
  DestroyPanel();
  InvokeFixed(VoidDelegate(this, &BattleSlingshotEntity::LaunchEnd), launchParam_.cameraFollowTime);
}

void BattleSlingshotEntity::LaunchEnd() { RemoveSelf(); }

void BattleSlingshotEntity::RemoveSelf() {
  auto runner = _battlefieldControlSystem.lock();
  // A second way to the runner, for when the link made in Init is empty.
  if (!runner) runner = std::dynamic_pointer_cast<BattlefieldControlSystem>(system.lock());
  if (!runner) return;
  // Only the local runner is used after this call, and its shared pointer keeps it alive until the
  // flag is set.
  runner->RemoveEntity(this);
  runner->isSlingShotDone = true;
}

// Joins the launch chain at LaunchStart, on its skip branch. Setting isLaunched keeps FixedUpdate
// from starting a launch of its own.
void BattleSlingshotEntity::RefuseLaunch() {
  ifSkipSlingshot = true;
  isLaunched = true;
  if (!_battlefieldControlSystem.lock())
    _battlefieldControlSystem = std::dynamic_pointer_cast<BattlefieldControlSystem>(system.lock());
  InvokeFixed(VoidDelegate(this, &BattleSlingshotEntity::LaunchStart), 0);
}

void BattleSlingshotEntity::DestroyPanel() {
  if (BattleSlingshotUIView* panel = battleSlingshotUIView.Get()) engine::GameObject::Destroy(panel->gameObject());
}

void BattleSlingshotEntity::OnDestroy() {
  // The recogniser belongs to the camera object, so the handler must go before this entity does,
  // or it would be left pointing at it.
  BindDrag(false);
  BaseEntity::OnDestroy();
}

// With 1 it restores the grey tint and the aiming view; any other value shows the cancel view, the
// whole forward white fan in red with no blue arrow or direction marker.
void BattleSlingshotEntity::ResetVFX(int needSetActive) {
  if (needSetActive == 1) {
    Tint(kGrey);
    AdjustVFX();
    return;
  }
  SetActive(parentLaunchAheadBlue, false);
  SetActive(parentLaunchBackwardBlue, false);
  SetActive(parentLaunchBackwardWhite, false);
  SetActive(parentLaunchAheadWhite, true);
  // AdjustVFX hides the chosen white arrow, so each child has to be switched on again.
  for (const auto& child : LaunchAheadWhite) SetActive(child, true);
  SetActive(aheadDirP, false);
  SetActive(backwardDirP, false);
  Tint(kRed);
}

// Shows the chosen direction in blue and the others in white: with dir 1 of three, blue child 1
// and white children 0 and 2 are on. The fan's children must therefore stand in the order of the
// direction list.
void BattleSlingshotEntity::AdjustVFX() {
  const bool ahead = ifUpper == -1;
  SetActive(parentLaunchAheadBlue, ahead);
  SetActive(parentLaunchAheadWhite, ahead);
  SetActive(parentLaunchBackwardBlue, !ahead);
  SetActive(parentLaunchBackwardWhite, !ahead);
  const auto& blue = ahead ? LaunchAheadBlue : LaunchBackwardBlue;
  const auto& white = ahead ? LaunchAheadWhite : LaunchBackwardWhite;
  for (std::size_t i = 0; i < blue.size(); ++i) SetActive(blue[i], static_cast<int>(i) == dir);
  for (std::size_t i = 0; i < white.size(); ++i) SetActive(white[i], static_cast<int>(i) != dir);
}

// Shows the new side's full white fan with no blue arrow until the car has turned and AdjustVFX
// marks the choice.
void BattleSlingshotEntity::DirUpdownSwitch() {
  SetActive(parentLaunchAheadBlue, false);
  SetActive(parentLaunchBackwardBlue, false);
  const bool ahead = ifUpper == -1;
  SetActive(ahead ? parentLaunchAheadWhite : parentLaunchBackwardWhite, true);
  SetActive(ahead ? parentLaunchBackwardWhite : parentLaunchAheadWhite, false);
  for (const auto& child : ahead ? LaunchAheadWhite : LaunchBackwardWhite) SetActive(child, true);
}

// Holds the target within 10 units of the start. Only the horizontal direction of d counts: (3, 7,
// 4) flattens to (0.6, 0, 0.8) and puts the target 6 and 8 units away in x and z, at the start
// height.
void BattleSlingshotEntity::SphereRestrain(const engine::Vector3& d) {
  if (engine::Vector3::Distance(targetPos, InitPos) < 10) return;
  const engine::Vector3 flat = engine::Vector3{d.x, 0, d.z}.Normalized();
  targetPos = {InitPos.x + flat.x * 10, InitPos.y, InitPos.z + flat.z * 10};
}

engine::Vector3 BattleSlingshotEntity::CameraSphereRestrain(const engine::Vector3& d) const {
  const float a = d.x / d.z;
  // Chosen so that the squares of the x and z offsets add up to 343.75; with d.x equal to d.z each
  // is about 13.1.
  const float c = std::sqrt(343.75f / (a * a + 1));
  return {InitPos.x + a * c, 7.5f, InitPos.z + c};
}
