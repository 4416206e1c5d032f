#pragma once
// Internal to screens/: the lobby scene as the screens drive it (showroom car parent, character,
// chest machine, camera moves, the cars' show sweep, the sprites of its atlases). Each call is safe
// without a lobby, a lobby camera or a sweep (a screen outliving its lobby, or shown on its
// own); then a callback that waits for the end runs at once, so a chain of moves still ends.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "framework/core/BaseSystem.h"
#include "lobby/CarShowEffectTween.h"
#include "lobby/LobbyCameraEntity.h"
#include "lobby/LobbySystem.h"

namespace lobby_link {

inline void SetLobbyPlayerEnable(LobbySystem* lobby, bool isEnable) {
  if (lobby) lobby->SetLobbyPlayerEnable(isEnable);
}

inline void SetLobbyCarEnable(LobbySystem* lobby, bool isEnable) {
  if (lobby) lobby->SetLobbyCarEnable(isEnable);
}

inline void SetLobbyTransEnable(LobbySystem* lobby, bool isEnable) {
  if (lobby) lobby->SetLobbyTransEnable(isEnable);
}

/// Hangs the showroom cars under parent (none: back on the lobby's own car spot).
inline void SetLobbyCarParentTrans(LobbySystem* lobby, engine::GameObject* parent) {
  if (lobby) lobby->SetLobbyCarParentTrans(false, parent);
}

/// Switches the shown car to the garage slot; done runs when the switch has ended.
inline void SelectCar(LobbySystem* lobby, int index, std::function<void()> done) {
  if (lobby) lobby->SelectCar(index, ZmBehaviour::VoidDelegate::FromFunction(std::move(done)), false);
  else if (done) done();
}

/// Which of the lobby's sprite atlases a picture comes from.
enum class Atlas { Icon, Factory };

/// Shows the sprite of that name from one of the lobby's atlases on go's image. An empty name,
/// no image or no lobby (a screen shown on its own) leave the picture as it is; a name the atlas
/// lacks is logged and leaves it too.
inline void ShowSprite(LobbySystem* lobby, Atlas atlas, engine::GameObject* go, const std::string& name) {
  auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
  if (!image || name.empty() || !lobby) return;
  const std::shared_ptr<engine::SpriteAtlas>& from = atlas == Atlas::Icon ? lobby->iconSpriteAtlas : lobby->factorySpriteAtlas;
  if (!from) return;  // the lobby said so when it found none
  if (std::shared_ptr<engine::Sprite> sprite = from->GetSprite(name)) {
    image->sprite = std::move(sprite);
    return;
  }
  engine::Log::Warning(from->Name() + " has no sprite \"" + name + "\"; " + go->Name() + " keeps its picture");
}

/// The lobby's chest machine, or none.
inline engine::GameObject* LootTrans(LobbySystem* lobby) { return lobby ? lobby->lootTrans.Get() : nullptr; }

/// Hands drags and taps of the lobby camera to a screen (no orbit) in the camera mode given.
inline void InitCamera(LobbySystem* lobby, LobbyCameraEntity::LobbyCameraType mode, const std::shared_ptr<BaseSystem>& user,
                       std::function<void(const engine::DragGesture&)> onDrag,
                       std::function<void(const engine::TapGesture&)> onTap) {
  std::shared_ptr<LobbyCameraEntity> camera = lobby ? lobby->LobbyCamera() : nullptr;
  if (!camera) return;
  camera->InitCamera(mode, user, LobbyCameraEntity::OnDragHandler::FromFunction(std::move(onDrag)),
                                       LobbyCameraEntity::OnTapHandler::FromFunction(std::move(onTap)), false);
}

/// Moves the lobby camera to a preset; done (may be empty) runs at the move's end.
inline void ChangeTo(LobbySystem* lobby, const engine::Vector3& target, const engine::Vector3& pos, float fieldOfView,
                     float time, std::function<void()> done = {}) {
  std::shared_ptr<LobbyCameraEntity> camera = lobby ? lobby->LobbyCamera() : nullptr;
  if (!camera) {
    if (done) done();
    return;
  }
  camera->ChangeTo(target, pos, fieldOfView, time, false,
                   done ? ZmBehaviour::VoidDelegate::FromFunction(std::move(done)) : ZmBehaviour::VoidDelegate());
}

/// Plays a car body's show sweep (show) or hide sweep; done (may be empty) runs when it has
/// finished.
inline void PlaySweep(CarShowEffectTween* sweep, bool show, std::function<void()> done = {}) {
  if (!sweep) {
    if (done) done();
    return;
  }
  auto callback = done ? ZmBehaviour::VoidDelegate::FromFunction(std::move(done)) : ZmBehaviour::VoidDelegate();
  if (show) sweep->Show(callback);
  else sweep->Hide(callback);
}

}  // namespace lobby_link
