#pragma once
// The plain records a car is built from: its parts, its body with the body's
// hole lists, the whole car, and the hole lists of a body item in the bag.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vehicle/VehicleTypes.h"

class ComponentProperty;

/// One part of a car.
class VehicleComponentData {
 public:
  VehicleComponentData() = default;
  virtual ~VehicleComponentData() = default;

  /// Instance id of the part (its bag item's guid); 0 for parts of opponent cars.
  std::int32_t guid = 0;
  /// Row id of the part in its part table (the componentID column).
  std::int32_t componentID = 0;
  /// Hole of the body the part sits in (a Public_HolePool holeSign); -1 in bodies of server cars.
  std::int32_t holeID = 0;
  /// Part category (the row's subType).
  std::int32_t kind = 0;
  /// Finer category (the row's littleType).
  std::int32_t subType = 0;
  /// Rotation of the part in its hole, degrees.
  std::int32_t rotation = 0;
  EComponent_Type cType = static_cast<EComponent_Type>(0);
  /// Ids of the random attributes rolled for the item.
  std::vector<std::int32_t> randomAttrIDs;
  /// Attributes of the part: the same object as the bag item's, the installed part's and the
  /// one in the car's totals.
  std::shared_ptr<ComponentProperty> property;
};

/// A body: a part with the hole lists of its kinds.
class VehicleBodyData : public VehicleComponentData {
 public:
  VehicleBodyData() { cType = EComponent_Type::CT_VehicleBody; }

  std::vector<std::int32_t> weaponHoleIDs;
  std::vector<std::int32_t> assistHoleIDs;
  std::vector<std::int32_t> wheelHoleIDs;
  /// Colour indexes of the body; carried.
  std::vector<std::int32_t> colorsListIndex;
};

/// The parts of a car by kind, each list in the order the parts were added.
using VehicleComponentsMap = std::map<EComponent_Type, std::vector<std::shared_ptr<VehicleComponentData>>>;

/// One whole car.
class VehicleData {
 public:
  /// Instance id of the car (carInstanceId on the wire).
  std::int32_t guid = 0;
  std::string name;
  /// Name of the owner's role (opponent cars).
  std::string roleName;
  /// Garage slot of one of the player's cars (carGrid on the wire).
  std::int32_t index = 0;
  /// The body; none while the car has none.
  std::shared_ptr<VehicleBodyData> bodyData;
  /// Parts by kind; not made by the constructor (whoever builds the car makes it).
  std::optional<VehicleComponentsMap> componentsDataList;

  /// Sorts the parts of that kind by holeID, smallest first; a kind without a list is left alone.
  void SortComponents(EComponent_Type eType);
};

/// The hole lists of a body item in the bag.
class CarBodyHoleData {
 public:
  std::vector<std::int32_t> weaponHoleIDs;
  std::vector<std::int32_t> assistHoleIDs;
  std::vector<std::int32_t> wheelHoleIDs;
};
