#pragma once
// The lobby scene's system. It finds the scene's fixed objects, builds one
// showroom car per car of the role and shows only the selected one, creates the
// lobby camera and the walking character, and opens the screen that fits how
// the lobby was entered: after sign-in the chest screen (a free crown and a
// chest without one) or the main screen; after a fight the chest screen, or a
// new quick-match or tournament request behind the black waiting cover.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Assets.h"
#include "framework/core/BaseSystem.h"
#include "framework/core/ZmBehaviour.h"

class LobbyCameraEntity;
class LobbyCharacterEntity;
class LobbyVehicleEntity;

class LobbySystem : public BaseSystem {
 public:
  using OnChangeCarFinish = ZmBehaviour::VoidDelegate;
  /// The resource paths of the sprite atlases the lobby loads.
  static constexpr const char* kIconAtlas = "Atlas/Icon_Atlas";
  static constexpr const char* kFactoryAtlas = "Atlas/Factory_Atlas";

  /// Starts the heartbeat, finds the scene objects, builds the cars, the camera and the
  /// character, then opens the entry screen.
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}
  /// Stops listening for the match reply and removes the camera and the character. The showroom
  /// cars stay listed and their objects go with the scene; what they merged into the bag's parts
  /// is given back.
  void OnDestroy() override;

  /// Opens the screen of the way the lobby was entered (CacheSystem::enterLobbyType).
  void InitUiSystem();
  /// The match reply: closes the black waiting cover and shows the quick-match screen with it.
  void GE_EnterFastMatchListener(const engine::Values& values);

  /// One showroom car per car of the role, in list order.
  void CreateCar();
  /// Builds one showroom car; only the selected one is shown (with its sweep), the others are
  /// made with inactive roots.
  void CreateCar(std::int32_t guid, std::int32_t index);
  /// The first showroom car with that guid, or none.
  std::shared_ptr<LobbyVehicleEntity> GetCarByGuid(std::int32_t guid) const;
  /// The first showroom car whose car data's index is the player state's selected car index, or none.
  std::shared_ptr<LobbyVehicleEntity> GetCurrentShowCar() const;
  /// The first showroom car whose car data's index is index, or none.
  std::shared_ptr<LobbyVehicleEntity> GetCar(std::int32_t index) const;
  /// Gives back the showroom cars' parts, destroys every car's root and empties the list.
  void ResetCar();
  /// Switches the shown car: the shown one sweeps away (0.45 s), then the new one sweeps in
  /// (0.65 s) and onChangeCarFinish runs as that sweep starts; with needHideEffect every mount
  /// marker comes on when it ends. Taps on the scene wait 1 s. The shown index does nothing.
  void SelectCar(std::int32_t index, OnChangeCarFinish onChangeCarFinish = {}, bool needHideEffect = false);
  /// Moves the car parent under parent (none: back under "car_pos") at zero local pose.
  void SetLobbyCarParentTrans(bool isInstallEffectEnable, engine::GameObject* parent);
  /// Every showroom car's body at its root's origin, standing on its wheels, the suspension
  /// zero or from its table, the rigid body kinematic or not.
  void SetLobbyCarKinematicAndPos(bool isKinematic);
  void SetLobbyPlayerEnable(bool isEnable);
  void SetLobbyCarEnable(bool isEnable);
  void SetLobbyTransEnable(bool isEnable);

  std::shared_ptr<LobbyCameraEntity> LobbyCamera() const { return lobbyCameraEntity; }
  std::shared_ptr<LobbyCharacterEntity> LobbyCharacter() const { return _lobbyCharacterEntity; }

  /// The showroom cars, one per car of the role, then the cars made later in the garage.
  std::vector<std::shared_ptr<LobbyVehicleEntity>> m_LobbyVehicleEntities;
  engine::Handle<engine::GameObject> root3D;
  /// "LobbyModel/rot": the pivot the main screen's camera turns about.
  engine::Handle<engine::GameObject> lobbyModelRotTransform;
  /// "car_pos/carParent": the parent of every showroom car root.
  engine::Handle<engine::GameObject> lobbyCarParentTrans;
  /// "player_pos/playerParent": the parent of the character.
  engine::Handle<engine::GameObject> _lobbyPlayerParentTrans;
  /// The chest machine, inactive until the chest screen shows it.
  engine::Handle<engine::GameObject> lootTrans;
  /// "Atlas/Icon_Atlas" and "Atlas/Factory_Atlas": the item icons and the quality badges the
  /// screens show (none when the package lacks them).
  std::shared_ptr<engine::SpriteAtlas> iconSpriteAtlas;
  std::shared_ptr<engine::SpriteAtlas> factorySpriteAtlas;

 private:
  void GiveBackCarParts();
  void OnHideBodyTweenFinish(std::int32_t index, OnChangeCarFinish onChangeCarFinish, bool needHideEffect);

  std::shared_ptr<LobbyCameraEntity> lobbyCameraEntity;
  std::shared_ptr<LobbyCharacterEntity> _lobbyCharacterEntity;
};
