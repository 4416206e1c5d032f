#pragma once
// Integer values kept in the preference store under keys the caller chooses,
// and a static list of car records.
#include <string>
#include <vector>

class LocalArchive {
 public:
  /// A car kept locally: body and the ids of its weapons and wheels.
  class Car {
   public:
    int BodyID() const { return bodyID; }
    void SetBodyID(int id) { bodyID = id; }
    const std::vector<int>& WeaponID() const { return weaponID; }
    void SetWeaponID(std::vector<int> ids) { weaponID = std::move(ids); }
    const std::vector<int>& WheelID() const { return wheelID; }
    void SetWheelID(std::vector<int> ids) { wheelID = std::move(ids); }

   private:
    int bodyID = 0;
    std::vector<int> weaponID;
    std::vector<int> wheelID;
  };

  static inline int carCount = 3;
  static const std::vector<Car>& CarList() { return carList; }
  static void SetCarList(std::vector<Car> cars) { carList = std::move(cars); }

  void SetBodyID(const std::string& bodyKey, int bodyID);
  void SetWeaponID(const std::string& weaponKey, int weaponID);
  void SetWheelID(const std::string& wheelKey, int wheelID);
  /// The stored integer, or -1 when the key is absent.
  int GetBodyID(const std::string& bodyKey) const;
  int GetWheelID(const std::string& wheelKey) const;
  /// The stored integer, or 0 when the key is absent.
  int GetWeaponID(const std::string& weaponKey) const;

 private:
  static inline std::vector<Car> carList;
};
