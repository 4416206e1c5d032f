// Scenes, entering a fight, the heartbeat watchdog, the return to login and the time scale.
#include <charconv>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/resources/Scenes.h"
#include "battle/BattleSystem.h"
#include "framework/core/BaseSystem.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "lobby/LobbySystem.h"
#include "net/NetSystem.h"
#include "screens/AssemblyUISystem.h"
#include "screens/ItemBagUISystem.h"
#include "screens/LootUISystem.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "screens/SaleUISystem.h"
#include "screens/TournamentUISystem.h"
#include "state/CacheSystem.h"

namespace {

std::string FloatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

void GameManager::LoadSceneAsync(const std::string& sceneName, OnLoadSceneCompleted callback) {
  dispatcherGlobalEventDic.clear();
  engine::SceneManager::LoadSceneAsync(sceneName, [callback = std::move(callback)] {
    if (callback.IsSet()) callback();
  });
}

void GameManager::EnterBattleScene(int serverBattleType) {
  RemoveSystem<MainUISystem>();
  RemoveSystem<LobbySystem>();
  RemoveSystem<QuickMatchUISystem>();
  RemoveSystem<LootUISystem>();
  RemoveSystem<AssemblyUISystem>();
  RemoveSystem<ItemBagUISystem>();
  RemoveSystem<TournamentUISystem>();
  RemoveSystem<SaleUISystem>();
  engine::Log::Info("CS_ROLE_BATTLE_START_MSG_1401 : " +
                    BattleSystem::ServerBattleTypeName(static_cast<BattleSystem::ServerBattleType>(serverBattleType)));
  Msg::CS_ROLE_BATTLE_START_MSG_1401 msg;
  msg.set_battletype(serverBattleType);
  NetSystem()->SendMsg(msg);
}

void GameManager::EnterARKitScene() {
  RemoveSystem<MainUISystem>();
  RemoveSystem<LobbySystem>();
  RemoveSystem<AssemblyUISystem>();
  RemoveSystem<QuickMatchUISystem>();
  RemoveSystem<LootUISystem>();
}

void GameManager::StartHeartbeat() {
  if (heartbeatTime != -1.0f) return;
  heartbeatTime = CurrentTicks();
  SendHeartbeatMsg();
}

void GameManager::SendHeartbeatMsg() {
  ++count;
  const float gap = CurrentTicks() - heartbeatTime;
  if (count % 10 == 0) engine::Log::Info("delay : " + FloatText(gap));
  if (gap > static_cast<float>(disconnectDelay)) {
    NetSystem()->CloseNetEnv();
    OfflineBackToLogin();
    return;
  }
  NetSystem()->SendMsg(Msg::CS_HEARTBEAT_REQ_MSG_1003());
  // Unscaled: a paused game keeps its connection and its watchdog.
  InvokeByName("SendHeartbeatMsg", 1.0f, engine::TimeKind::Unscaled);
}

void GameManager::OfflineBackToLogin() {
  CacheSystem()->ShowTips("网络链接异常，开始断线重连");
  InvokeByName("BackToLogin", 1.0f, engine::TimeKind::Unscaled);
}

void GameManager::BackToLogin() {
  // Dropped as they are, without OnDestroy; they are freed after the running walk.
  systemsDic.ForEach([](const auto&, const std::shared_ptr<BaseSystem>& system) { Base::ReleaseAfterWalk(system); });
  systemsDic.Clear();
  ++systemsVersion;
  _BeginnerGuideSystem.reset();
  _netSystem.reset();
  _logicSystem.reset();
  _cacheSystem.reset();
  _utilsSystem.reset();
  // The watchdog runs on unscaled time, so this can come while a fight is paused: the fresh
  // login must not inherit the pause (its clicks, tweens and tap gate run on game time).
  engine::Engine::SetTimeScale(1.0f);
  LoadSceneAsync(ClientConstData::LoginScene);
}

void GameManager::IsPause(bool pause) { engine::Engine::SetTimeScale(pause ? 0.0f : 1.0f); }

bool GameManager::isNormalTimeScale() const { return std::fabs(engine::Engine::TimeScale() - 1.0f) < 0.000001f; }

void GameManager::SetGameTimeScale(float) {}

void GameManager::SetGameTimeScaleForTime(float scale, float time) {
  const float magnitude = std::fabs(scale);
  engine::Engine::SetTimeScale(magnitude);
  // A frame timer, on game time; at a scale of 0 game time stands still, so that wait counts
  // unscaled time instead.
  if (magnitude > 0) Invoke(VoidDelegate(this, &GameManager::ResetTimeScale), time);
  else InvokeByName("ResetTimeScale", time, engine::TimeKind::Unscaled);
}

void GameManager::ResetTimeScale() { engine::Engine::SetTimeScale(1.0f); }
