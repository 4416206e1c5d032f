// The behaviour handlers of the battlefield script runner: scene, cars, launch,
// zone and result; camera, cut-scene, screen, pause and stopwatch. A handler
// that cannot use an argument logs the runner's common line and does nothing.
#include <map>

#include "battle/BattleCameraEntity.h"
#include "battle/BattleSlingshotEntity.h"
#include "battle/BattleSlingshotUIView.h"
#include "battle/BattleUIView.h"
#include "battle/BattlefieldControlSystem.h"
#include "battle/BattlefieldEvent.h"
#include "battle/PoisonCircleEntity.h"
#include "battle/StopwatchUIItem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/render/Timeline.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmCells.h"
#include "framework/data/ZmResources.h"
#include "framework/ui/BaseUIView.h"
#include "state/CacheSystem.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"

namespace {

// Returns its own copy of the cell, so the text may be kept after the call. A view taken from it
// needs that copy in a named variable, as HandleUiControl does with its list.
std::string Arg(const Copy_Behavior& row, int n) {
  return std::string(BattlefieldControlSystem::ArgCell(row, n));
}

void Report(const Copy_Behavior& row, const std::string& suffix, bool shortPrefix = false) {
  engine::Log::Error(BattlefieldControlSystem::BehaviorErrorText(row, suffix, shortPrefix));
}

// Logs the bad column itself and returns false, so handlers can chain several reads with || and
// leave at the first failure. A camera row with bad cells in columns 1 and 2 therefore logs one
// line, for column 1.
bool IntArg(const Copy_Behavior& row, int n, int& out, bool shortPrefix = false) {
  if (ZmParseInt(Arg(row, n), out)) return true;
  Report(row, BattlefieldControlSystem::ArgSuffix(n), shortPrefix);
  return false;
}

// "inf" and "nan" are refused too: no behaviour's number means anything as either.
bool FloatArg(const Copy_Behavior& row, int n, float& out, bool shortPrefix = false) {
  if (ZmParseFloat(Arg(row, n), out)) return true;
  Report(row, BattlefieldControlSystem::ArgSuffix(n), shortPrefix);
  return false;
}

// Gives null for a missing root, a missing child or a child without an Animator, so the caller
// gets one null to deal with rather than three cases.
engine::Animator* AnimatorAt(engine::GameObject* root, const char* path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform().Find(path);
  return t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// Reads as a guard: true means "already reported, leave now". Placed after the argument reads with
// ||, as in HandleAddDieList, it is reached only when the cells were good, so a row logs one line
// at most.
bool BattlefieldControlSystem::NoBattle(const Copy_Behavior& row) {
  if (battleSystem) return false;
  Report(row, " [BattleSystem] ERROR！");
  return true;
}

bool BattlefieldControlSystem::NoDirector(const Copy_Behavior& row) {
  if (myPlayableDirector) return false;
  Report(row, " [PlayableDirector] ERROR！");
  return true;
}

// ---- scene, cars, launch, zone, result ------------------------------------------------------

void BattlefieldControlSystem::HandleLoadScene(const Copy_Behavior& row) {
  GameManager* gm = GMR();
  if (!gm) return;
  // The callback owns a share of the runner, which keeps it alive until the scene has loaded even
  // if its other owners let go.
  auto self = std::static_pointer_cast<BattlefieldControlSystem>(shared_from_this());
  // Only the row's address is captured, not a copy. The row has to stay in place until loading
  // ends, because column 1 is read only then.
  const Copy_Behavior* kept = &row;
  gm->LoadSceneAsync(Arg(row, 0), GameManager::OnLoadSceneCompleted::FromFunction(
                                      [self, kept] { self->OnBattleSceneLoaded(*kept); }));
}

void BattlefieldControlSystem::OnBattleSceneLoaded(const Copy_Behavior& row) {
  GameManager* gm = GMR();
  if (!gm) return;
  // The server knows two kinds here: any type other than QuickBattle, a single match included, is
  // entered as ChampionBattle.
  gm->EnterBattleScene(battleType == BattleSystem::BattleType::QuickBattle ? BattleSystem::ServerBattleType::QuickBattle
                                                                           : BattleSystem::ServerBattleType::ChampionBattle);
  // Loading goes on without the prefab. myPlayableDirector then stays as it was, and if that is
  // empty the camera animation rows report it through NoDirector.
  if (engine::GameObject* go = Base::DynamicLoadObject("Prefabs/CG/PlayableDirector", nullptr, std::nullopt, true)) {
    myPlayableDirector = go->GetComponent<engine::TimelinePlayer>();
    if (engine::Transform* canvas = go->transform().Find("Canvas"))
      if (auto* c = canvas->gameObject()->GetComponent<engine::Canvas>()) c->worldCamera = CacheSystem()->CameraUi();
  }
  // A fight handed in through PreProcess is reused; otherwise one is added here. Its type and
  // tournament data are set before Step2NextGroup below, since the rows of that group may already
  // act on the fight.
  if (!battleSystem) battleSystem = gm->AddSystem<BattleSystem>();
  battleSystem->battleType = battleType;
  if (battleType != BattleSystem::BattleType::QuickBattle) battleSystem->championInfo = championInfo;
  engine::ShaderGlobals::DisableKeyword("MY_multi_ui");
  engine::ShaderGlobals::EnableKeyword("MY_multi_battle");
  int next = 0;
  // A bad cell is logged and the script still goes on, with group 0. The reset makes that certain
  // whatever the failed parse left in next.
  if (!IntArg(row, 1, next)) next = 0;
  Step2NextGroup(next);
}

void BattlefieldControlSystem::HandlePlayMusic(const Copy_Behavior&) {}
void BattlefieldControlSystem::HandlePlaySound(const Copy_Behavior&) {}
void BattlefieldControlSystem::HandlePlayCg(const Copy_Behavior&) {}
void BattlefieldControlSystem::HandleEnterTemporaryBattlefield(const Copy_Behavior&) {}

void BattlefieldControlSystem::HandleStartBattle(const Copy_Behavior& row) {
  if (NoBattle(row)) return;
  // The camera is optional: without one the fight still starts.
  if (battleSystem->battleCameraEntity) battleSystem->battleCameraEntity->InitCameraMove();
  battleSystem->PreBattleStart();
  battleSystem->BattleStart();
}

void BattlefieldControlSystem::HandleAddEvent(const Copy_Behavior& row) {
  int id = 0;
  if (!IntArg(row, 0, id)) return;
  auto event = std::make_shared<BattlefieldEvent>(id, this);
  // Listed before it runs, so an event that removes itself while running can be found in the list.
  AddEvent(event);
  event->Excute();
}

void BattlefieldControlSystem::HandleWinStatus(const Copy_Behavior& row) {
  if (NoBattle(row)) return;
  battleSystem->SendGameResult();
}

void BattlefieldControlSystem::HandleAddDieList(const Copy_Behavior& row) {
  int camp = 0;
  if (!IntArg(row, 0, camp) || NoBattle(row)) return;
  battleSystem->AddDieCampList(camp);
}

void BattlefieldControlSystem::HandleLoadPlayers(const Copy_Behavior& row) {
  // Each side needs a pool, and a pool is named by an integer.
  std::vector<std::string> pools[2];
  // Side 0 reads columns 0 and 1, side 1 reads columns 2 and 3, and "-1" marks an unused cell.
  // With "3", "-1", "-1", "-1" the first side gets the pool "3", the second stays empty, and the
  // line logged names column 2, the first of its pair.
  for (int side = 0; side < 2; ++side) {
    for (int n = 2 * side; n < 2 * side + 2; ++n) {
      const std::string& cell = Arg(row, n);
      if (cell == "-1") continue;
      int id = 0;
      if (!IntArg(row, n, id)) return;
      pools[side].push_back(cell);
    }
    if (pools[side].empty()) {
      Report(row, ArgSuffix(2 * side));
      return;
    }
  }
  if (NoBattle(row)) return;
  // The pools are passed on as text, though each was checked to be an integer. The two flags
  // compare text as well, so "01" in column 5 does not count as "1".
  battleSystem->CreatePlayers(pools[0], pools[1], _myCar, _enemyCar, Arg(row, 4) == "2", Arg(row, 5) == "1");
}

void BattlefieldControlSystem::HandleNarrowDown(const Copy_Behavior& row) {
  // The zone divides by its durations and reads every number column without a fallback.
  if (auto bad = PoisonCircleEntity::BadColumn(row)) {
    Report(row, ArgSuffix(*bad));
    return;
  }
  if (NoBattle(row)) return;
  battleSystem->PoisonCircleComing(row);
}

void BattlefieldControlSystem::HandleSlingShot(const Copy_Behavior& row) {
  float carSpeed = 0, cameraSpeed = 0, stayTime = 0;
  if (!FloatArg(row, 1, carSpeed) || !FloatArg(row, 2, cameraSpeed) || !FloatArg(row, 4, stayTime)) return;
  BattleSlingshotEntity::LaunchParams params;
  std::string error;
  // The parse serves only as a check: params and error are dropped, and the entity below receives
  // the raw text of column 0. It comes before the panel is loaded, so a refused row leaves no
  // panel behind.
  if (!BattleSlingshotEntity::ParseLaunchParams(Arg(row, 0), params, error)) {
    Report(row, ArgSuffix(0));
    return;
  }
  if (NoBattle(row)) return;
  // Stays null when the prefab or its view component is missing. The entity is created all the
  // same, so it has to cope with having no panel.
  BattleSlingshotUIView* panel = nullptr;
  if (engine::GameObject* go = Base::DynamicLoadObject(ClientConstData::BattleSlingshotUI, nullptr, std::nullopt, true)) {
    panel = go->GetComponent<BattleSlingshotUIView>();
    if (panel) AddView(panel);
    if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->worldCamera = CacheSystem()->CameraUi();
  }
  AddEntity(std::make_shared<BattleSlingshotEntity>(Arg(row, 0), carSpeed, cameraSpeed, panel, stayTime, Arg(row, 5)));
  // While the status is None or End, Update ends the script's stopwatches every frame; from Ready
  // on it leaves them running.
  battleSystem->status = BattleSystem::Status::Ready;
}

void BattlefieldControlSystem::HandleChampionResult(const Copy_Behavior& row) {
  if (NoBattle(row)) return;
  // A single match ends the way HandleWinStatus does, by sending the result; every other type
  // shows the tournament result.
  if (battleType == BattleSystem::BattleType::ChampionSingleMatch) battleSystem->SendGameResult();
  else battleSystem->ShowChampionResult();
}

void BattlefieldControlSystem::HandleChampionShowInfo(const Copy_Behavior& row) {
  if (NoBattle(row)) return;
  battleSystem->ShowChampionInfo();
}

// ---- camera, cut-scene, screen, pause, stopwatch --------------------------------------------------

void BattlefieldControlSystem::HandleUiControl(const Copy_Behavior& row) {
  std::vector<int> hide;
  // The pieces are views into the list: it has to outlive them.
  const std::string list = Arg(row, 4);
  // "-1" means no list and is passed on as a null pointer, while "3,7" becomes a list of 3 and 7.
  // One bad piece drops the whole row before any UI is touched.
  const bool hasList = list != "-1";
  if (hasList) {
    for (std::string_view piece : ZmSplit(list, ',')) {
      int id = 0;
      if (!ZmParseInt(piece, id)) {
        Report(row, ArgSuffix(4));
        return;
      }
      hide.push_back(id);
    }
  }
  if (NoBattle(row)) return;
  // The list is a local of this handler, so the pointer is good only for the length of this call.
  battleSystem->ConfigUi(Arg(row, 0) == "1", 1, hasList ? &hide : nullptr);
}

void BattlefieldControlSystem::HandleCameraControl(const Copy_Behavior& row) {
  int aim = 0, drag = 0;
  float smoothing = 0;
  // All three numbers are read before the camera is touched, so a bad row never leaves it half
  // configured.
  if (!IntArg(row, 1, aim, true) || !IntArg(row, 2, drag, true) || !FloatArg(row, 4, smoothing, true)) return;
  if (NoBattle(row) || !battleSystem->battleCameraEntity) return;
  BattleCameraEntity& camera = *battleSystem->battleCameraEntity;
  // Values outside 1 to 5 are not reported but fall back: 3 is cast as it is, while 0 or 6 gives
  // FollowSystem.
  camera.aimTargetType = aim >= 1 && aim <= 5 ? static_cast<BattleCameraEntity_AimTargetType>(aim)
                                              : BattleCameraEntity_AimTargetType::FollowSystem;
  camera.dragScreenType = static_cast<BattleCameraEntity_DragScreenType>(drag);
  // Column 3 feeds two flags: "1" allows pinch zoom, "2" turns on automatic zoom further down, and
  // anything else clears both. They can't both be set from one row.
  camera.canPinchZoom = Arg(row, 3) == "1";
  camera.smoothing = smoothing;
  camera.isAutoZoom = Arg(row, 3) == "2";
  camera.isNeedCorrectRot = Arg(row, 5) == "1";
}

void BattlefieldControlSystem::HandlePlayCameraAnimation(const Copy_Behavior& row) {
  if (NoDirector(row)) return;
  // Loaded before the director is changed, so a wrong path leaves the current asset and its
  // playback alone.
  auto asset = ZmResources::Load<engine::TimelineAsset>(Arg(row, 0));
  if (!asset) {
    Report(row, ArgSuffix(0));
    return;
  }
  engine::TimelinePlayer* director = myPlayableDirector.Get();
  director->SetAsset(asset);
  // Needed because HandleBreakCameraAnimation disables the player after stopping it.
  director->SetEnabled(true);
  director->playOnAwake = false;
  std::map<std::string, engine::TimelineOutput> outputs;
  for (const auto& output : asset->Outputs()) outputs.emplace(output.streamName, output);  // the first of a name counts
  engine::Camera* camera3D = CacheSystem() ? CacheSystem()->Camera3D() : nullptr;
  // Pairs output names in the timeline with animators of the loaded scene. A name the timeline
  // lacks is skipped, but a missing animator is still bound, as null. The bindings must be made
  // before Play.
  const std::pair<const char*, engine::Animator*> bindings[] = {
      {"Camera_ReadyCG", camera3D ? camera3D->gameObject()->GetComponent<engine::Animator>() : nullptr},
      {"Top_ReadyCG", AnimatorAt(director->gameObject(), "Canvas/Image_Transition_Black_Top")},
      {"Bottom_ReadyCG", AnimatorAt(director->gameObject(), "Canvas/Image_Transition_Black_Bottom")}};
  for (const auto& [name, animator] : bindings)
    if (auto it = outputs.find(name); it != outputs.end()) director->SetBinding(it->second, animator);
  director->wrapMode = engine::TimelineWrapMode::Hold;
  director->Play();
}

void BattlefieldControlSystem::HandlePauseCameraAnimation(const Copy_Behavior& row) {
  if (NoDirector(row)) return;
  myPlayableDirector->Pause();
}

void BattlefieldControlSystem::HandleBreakCameraAnimation(const Copy_Behavior& row) {
  if (NoDirector(row)) return;
  myPlayableDirector->Stop();
  // Unlike a pause, which leaves the player enabled, a break also disables it until the next
  // HandlePlayCameraAnimation.
  myPlayableDirector->SetEnabled(false);
}

void BattlefieldControlSystem::HandleProgressControl(const Copy_Behavior& row) {
  GameManager* gm = GMR();
  if (!gm) return;
  // Column 0 picks the action. "3" with "0.5" in column 1 sets the time scale to 0.5 and leaves
  // the pause state alone, even if the number is bad. Otherwise "1" pauses and any other text
  // resumes.
  if (Arg(row, 0) == "3") {
    float scale = 0;
    if (FloatArg(row, 1, scale)) gm->SetGameTimeScale(scale);
    return;
  }
  gm->IsPause(Arg(row, 0) == "1");
}

void BattlefieldControlSystem::HandleComponentControl(const Copy_Behavior& row) {
  int id = 0;
  if (!IntArg(row, 1, id) || NoBattle(row)) return;
  battleSystem->ConfigUiObject(Arg(row, 2) == "1", id, Arg(row, 0));
}

// A null result has already been logged with the column at fault, so callers just return.
engine::GameObject* BattlefieldControlSystem::StopWatchObject(const Copy_Behavior& row) {
  if (NoBattle(row)) return nullptr;
  BaseUIView* view = battleSystem->GetView(Arg(row, 0));
  if (!view) {
    Report(row, ArgSuffix(0));
    return nullptr;
  }
  engine::Transform* t = view->transform().Find(Arg(row, 1));
  if (!t) {
    Report(row, ArgSuffix(1));
    return nullptr;
  }
  return t->gameObject();
}

void BattlefieldControlSystem::HandleStopWatchCountdown(const Copy_Behavior& row) {
  engine::GameObject* go = StopWatchObject(row);
  if (!go) return;
  // The countdown never creates a stopwatch: the object must already carry one, for example from
  // an earlier StopWatchInit row.
  StopwatchUIItem* stopwatch = go->GetComponent<StopwatchUIItem>();
  if (!stopwatch) {
    Report(row, " 该路径下没有秒表");
    return;
  }
  float target = 0;
  int stop = 0;
  if (!FloatArg(row, 2, target) || !IntArg(row, 3, stop)) return;
  stopwatch->FireStopWatch(target, stop == 1);
}

void BattlefieldControlSystem::HandleStopWatchInit(const Copy_Behavior& row) {
  engine::GameObject* go = StopWatchObject(row);
  if (!go) return;
  StopwatchUIItem* stopwatch = go->GetComponent<StopwatchUIItem>();
  if (!stopwatch) {
    // Only stopwatches created here go into UIItems, so Update never ends one the object already
    // had. A second init of the same object finds the component and adds no duplicate entry.
    stopwatch = go->AddComponent<StopwatchUIItem>();
    UIItems.push_back(stopwatch);
  }
  float start = 0;
  if (FloatArg(row, 2, start)) stopwatch->InitStopWatch(start);
}
