/*
 * Applies role, money, chest and crown messages to the player-state store, turns server error
 * codes into tips, and finds the two tagged scene cameras. Role and money values are written
 * straight into User, the record owned by the user entity, while chests and crowns are built here
 * and handed to the chest entity. Error codes pass through two table lookups before they reach
 * ShowTips. The cameras are looked up on demand and kept in handles, so a scene change costs one
 * new search.
 */
#include "state/CacheSystem.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/AtomUI.h"
#include "net/Messages.h"

CacheSystem::CacheSystem()
    : _cacheItemEntity(std::make_shared<CacheItemEntity>()),
      _cacheUserEntity(std::make_shared<CacheUserEntity>()),
      _cacheChestEntity(std::make_shared<CacheChestEntity>()),
      _cacheCommonUiEntity(std::make_shared<CacheCommonUiEntity>()),
      User(_cacheUserEntity->User()) {}

// Overwrites the role's single values and leaves carsList alone. The battle car is stored only as
// an id, so GetBattleCar finds nothing until a car record with that id has been applied.
void CacheSystem::HandleRoleInfoRsp(const Msg::SC_ROLE_INFO_MSG_2100& msg) {
  User.roleID = msg.roleid();
  User.roleName = msg.rolename();
  User.sex = msg.sex();
  User.level = msg.level();
  User.currExp = msg.currexp();
  User.diamond = msg.diamond();
  User.gold = msg.gold();
  User.activeBeginnerEventID = msg.beginner();
  User.battleCarGuid = msg.selectcarinstanceid();
  engine::Log::Info("msg.SelectCarInstanceId:" + std::to_string(msg.selectcarinstanceid()));
}

// The amounts are new totals, not changes: with 100 gold stored, a message carrying 80 leaves 80.
void CacheSystem::HandleUpdateMoneyRsp(const Msg::SC_ROLE_UPDATE_MONEY_MSG_2102& msg) {
  User.diamond = msg.diamond();
  User.gold = msg.gold();
}

void CacheSystem::HandleChestListMsg(const Msg::SC_ROLE_CHEST_LIST_MSG_2500& msg) {
  for (int position = 1; position <= CHEST_COUNT; ++position) {
    std::shared_ptr<MyChest> chest;
    // The first entry for a position wins. With entries at positions 2, 2 and 5, slot 2 takes the
    // first, the entry at 5 is ignored, and slots 1, 3 and 4 are passed a null chest.
    for (const auto& info : msg.chests()) {
      if (info.pisiton() != position) continue;
      chest = std::make_shared<MyChest>(info);
      break;
    }
    SetMyChestByPosition(position, std::move(chest));
  }
}

void CacheSystem::HandleCrownListMsg(const Msg::SC_ROLE_CROWN_MSG_2501& msg) {
  std::vector<std::shared_ptr<MyCrown>> crowns;
  crowns.reserve(static_cast<std::size_t>(msg.crowninfo_size()));
  for (const auto& info : msg.crowninfo()) crowns.push_back(std::make_shared<MyCrown>(info));
  ResetAllMyCrown(std::move(crowns));
}

void CacheSystem::ShowServerErrorCode(const Msg::SC_ROLE_ERROR_TIPS_MSG_2106& msg) { ShowServerErrorCode(msg.messgecode()); }

void CacheSystem::ShowServerErrorCode(const std::string& errorId) {
  // The code leads to a row, and the row's text is itself a key into the UI texts. Each lookup can
  // fail on its own and has its own log line, so the log tells which table lacks the entry.
  const ErrorMessage* row = ErrorMessageManager::Instance().getErrorMessage(errorId, ErrorMessageManager::ErrorMessageType::errorid);
  if (!row) {
    engine::Log::Error("服务器下发了错误码表里不存在的ID:" + errorId);
    return;
  }
  std::optional<std::string> text = AtomUI::GetUI_Text(row->text);
  if (!text) {
    engine::Log::Error("ErrorMessage 表里错误码" + errorId + "的文字 " + row->text + " 在 UI_Text 表里没有，不显示提示");
    return;
  }
  ShowTips(*text);
}

namespace {

// The camera kept when its object still lives, else the camera of the first live object with
// the tag (kept for the next call); none when no object has it.
engine::Camera* FindCamera(engine::Handle<engine::Camera>& kept, const char* tag) {
  // A kept camera is checked only for destruction, not for its tag or for being active, so
  // switching its object off does not start a new search.
  if (engine::Camera* camera = kept.Get()) {
    if (!camera->IsDestroyed() && !camera->gameObject()->IsDestroyed()) return camera;
  }
  kept.Reset();
  for (const auto& go : engine::World::Objects()) {
    if (!go || go->IsDestroyed() || !go->ActiveInHierarchy() || !go->CompareTag(tag)) continue;
    // A tagged object without a camera is passed over and the search goes on.
    if (auto* camera = go->GetComponent<engine::Camera>()) {
      kept = camera;
      return camera;
    }
  }
  return nullptr;
}

}  // namespace

engine::Camera* CacheSystem::Camera3D() { return FindCamera(_camera3D, "3DCamera"); }

engine::Camera* CacheSystem::CameraUi() { return FindCamera(_cameraUi, "UICamera"); }

void CacheSystem::PutOnUiCamera(engine::GameObject* panel) {
  if (auto* canvas = panel ? panel->GetComponent<engine::Canvas>() : nullptr) canvas->worldCamera = CameraUi();
}
