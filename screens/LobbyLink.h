#pragma once
// Internal to screens/: what the quick-match and loot screens ask of the lobby scene
// (showroom car parent, character, chest machine, camera moves, the cars' show sweep).
// Each call reaches the lobby's operation of that name when the lobby offers it; until
// then it does what the lobby would leave undone (nothing, or the sweep's end at once).
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Gestures.h"
#include "engine/math/Math.h"
#include "framework/core/BaseSystem.h"
#include "framework/core/ZmBehaviour.h"
#include "lobby/CarShowEffectTween.h"
#include "lobby/LobbySystem.h"

namespace lobby_link {

template <class L = LobbySystem>
void SetLobbyPlayerEnable(L* lobby, bool isEnable) {
  if constexpr (requires { lobby->SetLobbyPlayerEnable(isEnable); })
    if (lobby) lobby->SetLobbyPlayerEnable(isEnable);
}

template <class L = LobbySystem>
void SetLobbyCarEnable(L* lobby, bool isEnable) {
  if constexpr (requires { lobby->SetLobbyCarEnable(isEnable); })
    if (lobby) lobby->SetLobbyCarEnable(isEnable);
}

template <class L = LobbySystem>
void SetLobbyTransEnable(L* lobby, bool isEnable) {
  if constexpr (requires { lobby->SetLobbyTransEnable(isEnable); })
    if (lobby) lobby->SetLobbyTransEnable(isEnable);
}

/// Hangs the showroom cars under parent (none: back on the lobby's own car spot).
template <class L = LobbySystem>
void SetLobbyCarParentTrans(L* lobby, engine::GameObject* parent) {
  if constexpr (requires { lobby->SetLobbyCarParentTrans(false, &parent->transform()); }) {
    if (lobby) lobby->SetLobbyCarParentTrans(false, parent ? &parent->transform() : nullptr);
  } else if constexpr (requires { lobby->SetLobbyCarParentTrans(false, parent); }) {
    if (lobby) lobby->SetLobbyCarParentTrans(false, parent);
  }
}

/// Switches the shown car to the garage slot; done runs when the switch has ended (at once
/// when the lobby cannot switch).
template <class L = LobbySystem>
void SelectCar(L* lobby, int index, std::function<void()> done) {
  if constexpr (requires { lobby->SelectCar(index, ZmBehaviour::VoidDelegate::FromFunction(done), false); }) {
    if (lobby) {
      lobby->SelectCar(index, ZmBehaviour::VoidDelegate::FromFunction(std::move(done)), false);
      return;
    }
  }
  if (done) done();
}

/// The lobby's chest machine (the instance of "Prefabs/Others/Loot" in the scene), or none.
template <class L = LobbySystem>
engine::GameObject* LootTrans(L* lobby) {
  if constexpr (requires { lobby->lootTrans.Get(); }) {
    if (lobby && lobby->lootTrans.Get()) return lobby->lootTrans.Get();
  } else if constexpr (requires { lobby->lootTrans->gameObject(); }) {
    if (lobby && lobby->lootTrans) return lobby->lootTrans->gameObject();
  }
  return engine::World::FindByName("Loot");
}

/// Hands drags and taps of the lobby camera to a screen (no orbit), in the camera mode given
/// by its number (LobbyCameraEntity::LobbyCameraType).
template <class L = LobbySystem>
void InitCamera(L* lobby, int mode, BaseSystem* user, std::function<void(const engine::DragGesture&)> onDrag,
                std::function<void(const engine::TapGesture&)> onTap) {
  if constexpr (requires {
                  typename std::remove_cvref_t<decltype(*lobby->lobbyCameraEntity)>::LobbyCameraType;
                }) {
    using Entity = std::remove_cvref_t<decltype(*lobby->lobbyCameraEntity)>;
    using Type = typename Entity::LobbyCameraType;
    if constexpr (requires { lobby->lobbyCameraEntity->InitCamera(static_cast<Type>(mode), user, onDrag, onTap, false); })
      if (lobby && lobby->lobbyCameraEntity)
        lobby->lobbyCameraEntity->InitCamera(static_cast<Type>(mode), user, onDrag, onTap, false);
  }
}

/// Moves the lobby camera to a preset; done (may be empty) runs at the move's end, or at once
/// without a lobby camera.
template <class L = LobbySystem>
void ChangeTo(L* lobby, const engine::Vector3& target, const engine::Vector3& pos, float fieldOfView, float time,
              std::function<void()> done = {}) {
  if constexpr (requires {
                  lobby->lobbyCameraEntity->ChangeTo(target, pos, fieldOfView, time, false,
                                                     ZmBehaviour::VoidDelegate::FromFunction(done));
                }) {
    if (lobby && lobby->lobbyCameraEntity) {
      lobby->lobbyCameraEntity->ChangeTo(target, pos, fieldOfView, time, false,
                                         done ? ZmBehaviour::VoidDelegate::FromFunction(std::move(done))
                                              : ZmBehaviour::VoidDelegate());
      return;
    }
  }
  if (done) done();
}

/// Plays a car body's show sweep (show) or hide sweep; done (may be empty) runs when it has
/// finished, at once when the body has no sweep.
template <class T = CarShowEffectTween>
void PlaySweep(T* sweep, bool show, std::function<void()> done = {}) {
  if constexpr (requires {
                  sweep->Show(ZmBehaviour::VoidDelegate::FromFunction(done));
                  sweep->Hide(ZmBehaviour::VoidDelegate::FromFunction(done));
                }) {
    if (sweep) {
      auto callback = done ? ZmBehaviour::VoidDelegate::FromFunction(std::move(done)) : ZmBehaviour::VoidDelegate();
      if (show) sweep->Show(callback);
      else sweep->Hide(callback);
      return;
    }
  }
  if (done) done();
}

}  // namespace lobby_link
