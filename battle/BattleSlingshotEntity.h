#pragma once
// The opening slingshot launch: the player drags from the panel's knob to pick
// a direction from the level's fan (the horizontal pull) and a force level (the
// vertical pull); the car turns on the spot toward it, and the release pushes
// it along its nose with motor torque on every wheel. Pulling down launches
// forward, pulling up backward. The camera stays behind the car while aiming
// and for the level's follow time after the launch, then the slingshot removes
// itself. It reports through the battlefield runner's isSlingShotFinish and
// isSlingShotDone.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Gestures.h"
#include "engine/math/Math.h"
#include "framework/core/BaseEntity.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
class Transform;
struct RaycastResult;
}  // namespace engine
class BattleCameraView;
class BattleSlingshotUIView;
class BattlefieldControlSystem;
class RoomVehicleEntity;

/// One force level of a launch direction.
struct BattleSlingshotEntity_launchParam {
  /// Newtons along the car's nose; negative for the reverse directions.
  float force = 0;
  /// Seconds the camera stays behind the car after the push.
  float cameraFollowTime = 0;
};

class BattleSlingshotEntity : public BaseEntity {
 public:
  /// A parsed launch text: directions in radians to their levels in text order, the two lists
  /// of directions (unsorted, in text order) and the sign of the last record.
  struct LaunchParams {
    std::map<float, std::vector<BattleSlingshotEntity_launchParam>> degreeToForceLv;
    std::vector<float> upperDegreeList;
    std::vector<float> lowerBelow90;
    std::vector<float> lowerFrom90;
    int lastSign = 1;
  };
  /// Parses a launch text "dir;f0,f1,..;t0,t1,..|..." (see the level tables). False, with the
  /// reason in error, for a record without three fields, a number that does not parse, an empty
  /// force list, fewer follow times than forces, a repeated direction or no direction 0.
  static bool ParseLaunchParams(const std::string& text, LaunchParams& out, std::string& error);

  /// Stores the arguments; a negative car or camera speed logs "弹射行为配置错误" and is kept.
  BattleSlingshotEntity(std::string data, float carMoveSpd, float cameraMoveSpd, BattleSlingshotUIView* panel,
                        float timeStayAfterLaunch, std::string LaunchEffectPath);

  /// Set-up: camera behind the car, drag bound, launch text parsed, arrows loaded. Without a
  /// player car body or with a bad launch text it logs and skips the launch instead.
  void Init() override;
  void Update() override {}
  /// The launch trigger, the camera follow and the car turn.
  void FixedUpdate() override;
  void OnDestroy() override;

  /// The drag gesture (bound to the 3D camera's drag recogniser while aiming).
  void OnDrag(const engine::DragGesture& gesture);

  // Internal steps, public for the tests that pin their arithmetic.
  void InitCameraFollow();
  /// Chooses direction and facing from the restrained pull (x, y) and this update's move.
  void GetCarTargetPos(float x, float y, float moveX, float moveY);
  /// Keeps the pull inside the box mirroring the start point's distances to the right and bottom edges.
  engine::Vector2 SquareRestrain(float x, float y) const;
  void ResetVFX(int needSetActive);
  void AdjustVFX();
  void DirUpdownSwitch();
  void Launch();
  // Operations nothing calls.
  void CarRotate() { isCarMoving = true; }
  void SphereRestrain(const engine::Vector3& dir);
  engine::Vector3 CameraSphereRestrain(const engine::Vector3& dir) const;

  /// Levels of a direction (0 for an unknown one).
  int LevelCount(float radians) const;

  // ---- links ----
  engine::Handle<BattleSlingshotUIView> battleSlingshotUIView;
  std::weak_ptr<BattlefieldControlSystem> _battlefieldControlSystem;
  engine::Handle<BattleCameraView> battleCameraView;
  std::shared_ptr<RoomVehicleEntity> playerVehicle;
  /// The car's body object and the 3D camera's object (their transforms are what moves).
  engine::Handle<engine::GameObject> playerTrans;
  engine::Handle<engine::GameObject> cameraTrans;

  // ---- start pose ----
  engine::Vector3 InitPos, forward, up;

  // ---- drag (screen pixels) ----
  bool _isDraging = false;
  /// Sum of the drag's moves.
  engine::Vector2 _dragPos;
  engine::Vector2 RestrainedDragPos;
  float _dragLength = 0;
  engine::Vector2 dragSquareLowerBound;
  engine::Vector2 GradientOfSquare;
  std::vector<engine::RaycastResult> slingshotUIRaycastResults;

  // ---- direction (radians) ----
  std::map<float, std::vector<BattleSlingshotEntity_launchParam>> degreeToForceLv;
  std::vector<float> upperDegreeList;
  std::vector<float> lowerDegreeList;
  int upperMid = 0;
  int lowerMid = 0;
  float upperDirChangePixels = 200;
  float lowerDirChangePixels = 200;
  int tempCounter = 0;
  float currentDegree = 0;
  int dir = 1;
  int ifUpper = 1;
  bool ifUpperAllowed = false;
  engine::Vector3 newDirVector;
  engine::Vector3 targetPos;

  // ---- force ----
  int forceLevel = 0;
  int forceLevelGapCalcu = 0;

  // ---- car turn ----
  engine::Quaternion carTargetRot;
  /// Degrees per second.
  float carMoveSpd = 100;
  float carDistance = 0;
  float carMovedDistanceTowardsTarget = 0;
  bool isCarMoving = false;

  // ---- camera (world units) ----
  /// Units per second.
  float cameraMoveSpd = 40;
  float defaultHorizontalDisFromCar = 10;
  float defaultVerticalDisFromCar = 5;
  float RatioOfVertiHori = 0.075f;
  float RatioOfDragCameraMove = 0.01f;
  float HoriIncrement = 0;
  engine::Vector3 cameraTargetPosition;
  float cameraDistance = 0;
  float cameraMovedDistanceTowardsTarget = 0;
  bool isCameraFollowing = false;
  bool isRestrained = false;

  // ---- launch ----
  bool isLaunched = false;
  bool CheckIfReadyForLaunch = false;
  bool ifSkipSlingshot = false;
  bool isNotHoverOnCancel = true;
  /// Seconds between the launch effect and the push.
  float timeStayAfterLaunch = 0;
  std::string LaunchEffectPath;
  /// The launch text (the behaviour's first argument).
  std::string data;

  // ---- effects ----
  engine::Handle<engine::GameObject> aheadDirP, backwardDirP;
  std::vector<engine::Handle<engine::GameObject>> _aheadDir, _backwardDir;
  engine::Handle<engine::GameObject> parentLaunchAheadBlue, parentLaunchAheadWhite, parentLaunchBackwardBlue,
      parentLaunchBackwardWhite;
  std::vector<engine::Handle<engine::GameObject>> LaunchAheadBlue, LaunchAheadWhite, LaunchBackwardBlue,
      LaunchBackwardWhite;
  /// The three tinted materials of the ahead white fan's first arrow (shared with the template).
  std::vector<std::shared_ptr<engine::Material>> WhiteVFXMat;
  engine::Handle<engine::GameObject> carLaunchEffectParent, carDashEffectParent;
  engine::Handle<engine::ParticleSystem> carLaunchEffect, carDashEffect;

 private:
  engine::Delegate<void(const engine::DragGesture&)> DragHandler();
  /// True when the panel's hit test at the screen point hits an object of that name.
  bool HitsPanel(const engine::Vector2& screen, const char* name);
  void Tint(const engine::Color (&colors)[3]);
  // The launch's steps on later fixed steps.
  void LaunchStart();
  void LaunchPush();
  void LaunchEnd();
  /// Removes the entity from the runner and raises isSlingShotDone.
  void RemoveSelf();
  /// Skips the launch for a slingshot that cannot run (logged by the caller).
  void RefuseLaunch();
  void DestroyPanel();
  void BindDrag(bool bind);
  bool dragBound_ = false;
  /// The chosen level, and the push direction sign of the release.
  BattleSlingshotEntity_launchParam launchParam_;
  int tDir = 1;
};
