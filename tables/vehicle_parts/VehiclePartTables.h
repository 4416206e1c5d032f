#pragma once
// The vehicle-part tables: object paths, part categories, car bodies, mount
// holes, body holes (never loaded), wheels, weapons, assist weapons, level
// plans, attribute units and the starting kit.
//
// A part's attributes come through a chain: the part row's level plan
// (`levelPlanPool` of a body, `levelPlanPoolID` of the others) is a `poolID`
// of Public_LevelPlanPool, whose last row in file order gives `attrCollID`,
// the `attrID` group of Public_AttrBaseColl.
#include <optional>
#include <unordered_map>
#include <vector>

#include "tables/family/ZmTableFamily.h"

VM_TABLE(PrefabPath)
VM_TABLE(PartsOrder)

// The category row of a part subtype as its users pick it: of the rows of the
// category (`big`), the first in file order whose `small` equals the subtype
// (and, when given, whose `littleType` equals it too); none when there is none.
inline const PartsOrder* FindPartsOrder(int big, int small, std::optional<int> littleType = std::nullopt) {
  for (const PartsOrder* row : PartsOrderManager::Instance().getPartsOrderList(big, PartsOrderManager::PartsOrderType::big)) {
    if (row->small == small && (!littleType || row->littleType == *littleType)) return row;
  }
  return nullptr;
}
VM_TABLE(Component_CarBodyLib)
VM_TABLE(Public_HolePool)
VM_TABLE(Public_BodyHole)
VM_TABLE(Component_WheelLib)
VM_TABLE(Component_WeaponLib)
VM_TABLE(Component_AssitWeaponLib)
VM_TABLE(Public_LevelPlanPool)
VM_TABLE(Component_Start)

struct Public_AttrBaseColl {
  VM_ROW_FIELDS(Public_AttrBaseColl)
};

// The attribute-unit table, with a second index from `attrID` to the rows of
// that group in file order, built while the file loads.
class Public_AttrBaseCollManager : public ZmTableManager<Public_AttrBaseColl, Public_AttrBaseCollManager> {
  VM_TABLE_MANAGER_BODY(Public_AttrBaseColl)

  // The stored group of that attrID (never empty), or none.
  const std::vector<const Public_AttrBaseColl*>* getPublic_AttrBaseCollList_ByattrID(int id) const {
    const auto it = dataListDicattrID.find(id);
    return it == dataListDicattrID.end() ? nullptr : &it->second;
  }

 private:
  void RowAdded(const Public_AttrBaseColl& row) { dataListDicattrID[row.attrID].push_back(&row); }

  std::unordered_map<int, std::vector<const Public_AttrBaseColl*>> dataListDicattrID;
};
