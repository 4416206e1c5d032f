#pragma once
// A car as a logic object: its data, its attribute totals, its body component
// and its parts by kind. On Init it builds itself from its data through the
// assembly logic.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/BaseEntity.h"
#include "vehicle/VehicleData.h"

class BodyComponent;
class WeaponComponent;
class AssistComponent;
class WheelComponent;

class VehicleEntity : public BaseEntity {
 public:
  /// Where a car lives; it decides how installed parts are set up.
  enum class Vehicle_Type : int { VT_Lobby = 0, VT_Room = 1, VT_AR = 2 };

  /// Builds the car (InstallCar).
  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  /// Gives back what the car merged into its parts' shared attributes and detaches the body
  /// (whose object, with every part object below it, goes with it).
  void OnDestroy() override;

  /// Takes the car data (from the player's cars by guid when none was given), makes fresh
  /// attribute totals, installs the body and, when one was made, the parts.
  void InstallCar();
  /// Installs the car data's body; true when a body was made.
  bool InstallBody();
  /// Installs the weapons, assist weapons and wheels of the car data, each kind in list order.
  bool InstallComponents();
  /// Takes every part's attributes off the car's totals and gives back what the car merged into
  /// them (the parts' properties are the bag items' own); the car keeps its objects. A second
  /// call finds nothing to give back.
  void GiveBackParts();
  /// The height of the car above its base point that puts its wheels on the ground (never below 0).
  float AutoGetCarPosY(const BodyComponent* body) const;

  /// Number of the car within one fight (0 the player's, 1 the opponent's).
  std::int32_t udid = 0;
  /// What the car is built from; may be given before Init.
  std::shared_ptr<VehicleData> carData;
  Vehicle_Type m_VehicleType = Vehicle_Type::VT_Lobby;
  /// The installed body; none while the car has none.
  std::shared_ptr<BodyComponent> m_BodyComponent;
  /// Installed parts by kind, in install order.
  std::vector<std::shared_ptr<WeaponComponent>> m_WeaponComponentList;
  std::vector<std::shared_ptr<AssistComponent>> m_AssistComponentList;
  std::vector<std::shared_ptr<WheelComponent>> m_WheelComponentList;
};
