// Car data from bag items and server descriptions; bodies with their hole maps
// and parts with their placement.
#include "vehicle/LogicAssemblyEntity.h"

#include <algorithm>
#include <set>

#include "engine/log/Log.h"
#include "framework/core/UtilsSystem.h"
#include "state/CacheSystem.h"
#include "vehicle/AssistComponent.h"
#include "vehicle/AttrCalulateUtility.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/ComponentProperty.h"
#include "vehicle/VehicleEntity.h"
#include "vehicle/WeaponComponent.h"
#include "vehicle/WheelComponent.h"

namespace {

std::string Str(int value) { return std::to_string(value); }

// The path of the PrefabPath row of that id; empty without a row.
std::string PrefabPathOf(int id) {
  const PrefabPath* row = PrefabPathManager::Instance().getPrefabPath(id, PrefabPathManager::PrefabPathType::id);
  return row ? row->path : std::string();
}

// Hole ids from bag items and server data are matched against the holeSign column. The result is
// null when no row has that id, and callers must test it.
const Public_HolePool* HoleRow(std::int32_t holeID) {
  return Public_HolePoolManager::Instance().getPublic_HolePool(holeID, Public_HolePoolManager::Public_HolePoolType::holeSign);
}

// A cell of three numbers into out; false (out unchanged) when it is not exactly that.
bool ReadVector(const std::string& cell, engine::Vector3& out) { return UtilsSystem::GetPosFromStr(cell, out); }

// A cell read as a whole number is 1.
bool CellIsOne(const std::string& cell) {
  int value = 0;
  // A cell that does not parse as a number counts as not 1, without a message.
  return ZmParseInt(cell, value) && value == 1;
}

// The Constant "rotate_once" in degrees; 0 (no turning) without it.
int RotateOnce() {
  const Constant* row = ConstantManager::Instance().getConstant("rotate_once", ConstantManager::ConstantType::name);
  // A row whose intArgv equals kZmEmptyInt is treated like a missing row.
  if (!row || row->intArgv == kZmEmptyInt) {
    engine::Log::Error("Constant 表里没有 rotate_once 的数据，部件不能旋转");
    return 0;
  }
  return row->intArgv;
}

// The signed step from floor toward upper (the constant itself when they are equal).
int RotationStep(int floor, int upper) {
  const int once = RotateOnce();
  // The sign of the product tells whether the constant points away from upper. With a constant of
  // 5, floor 0 and upper -90 give -450, so the step is -5; floor 30 and upper 30 give 0, so it
  // stays 5. The range is widened before subtracting so that extreme limits cannot overflow an
  // int.
  return (static_cast<long long>(upper) - floor) * once < 0 ? -once : once;
}

// What the three creators set alike.
template <class Row>
void FillPart(BaseVehicleComponent& part, EComponent_Type eType, const Row& row, const VehicleComponentData& data,
              std::int32_t holeID, const engine::Vector3& pos, const engine::Vector3& angles) {
  // Works for the three row types because they share these column names. Whatever differs between
  // them, such as anchor, scale and rotation, is set by the creator that calls this.
  InstalledPart& p = part.EditInstalled();
  p.m_ComponentMass = row.quality;
  p.m_PrefabPath = PrefabPathOf(row.modle);
  // Each created part gets a new property built from its type and the row's subType; data.property
  // is not read here.
  p.m_ComponentProperty = std::make_shared<ComponentProperty>(eType, row.subType);
  p.m_ComponentProperty->DefenseParam = row.playWeakCoefficient;
  p.m_InstallPos = pos;
  p.m_EulerAngles = angles;
  p.m_Guid = data.guid;
  p.m_HoleID = holeID;
}

// The garage rotation of a weapon or assist weapon: its saved angle and its range in the hole.
void SetRotation(RotatingPartComponent& part, const VehicleComponentData& data, int floor, int upper) {
  part.m_CurrentRotation = data.rotation;
  part.m_RotationInit = floor;
  part.m_RotationLimit = upper;
  // When ParseComponentParams left both limits at -1, they are equal and the step is the constant
  // unchanged.
  part.m_RotationStep = RotationStep(floor, upper);
}

// The anchor offset of a part row; (0, 0, 0) after the message when the cell is bad.
engine::Vector3 Anchor(const std::string& cell, const std::string& table, std::int32_t componentID) {
  // Zeroed beforehand because ReadVector leaves its output alone when the cell is bad.
  engine::Vector3 anchor{0, 0, 0};
  if (!ReadVector(cell, anchor)) engine::Log::Error(table + " ID" + Str(componentID) + "的AnchorPosition配置错误！！！！！");
  return anchor;
}

}  // namespace

// ---- car data ----------------------------------------------------------------------------

std::shared_ptr<VehicleComponentData> LogicAssemblyEntity::CreateDataByItem(ItemType itemType, std::int32_t guid,
                                                                            std::int32_t rotation) {
  auto cache = CacheSystem();
  const ItemData* item = cache ? cache->GetItemData(itemType, guid) : nullptr;
  // Null means there is no cache or no such item. Problems found further down still return a
  // record, so a non-null result may be only partly filled.
  if (!item) return nullptr;
  std::shared_ptr<VehicleComponentData> record;
  std::shared_ptr<VehicleBodyData> body;
  // For a body, both pointers refer to one object: record fills the common fields and body the
  // hole lists. The item's own type decides this, not the itemType argument.
  if (item->itemType == ItemType::Body) record = body = std::make_shared<VehicleBodyData>();
  else record = std::make_shared<VehicleComponentData>();
  record->guid = item->guid;
  record->componentID = item->id;
  // The cast needs ItemType and EComponent_Type to use the same numbers for the part types.
  record->cType = static_cast<EComponent_Type>(item->itemType);
  // Without part data the record carries just its guid, component id and type; the remaining
  // fields keep their defaults.
  if (!item->componentData) {
    engine::Log::Error("【背包物品-- " + ItemTypeName(item->itemType) + "】部件相关数据丢失");
    return record;
  }
  const ItemComponentData& part = *item->componentData;
  record->randomAttrIDs.insert(record->randomAttrIDs.end(), part.randomAttrIDs.begin(), part.randomAttrIDs.end());
  record->holeID = part.installHoleId;
  record->kind = part.kind;
  record->subType = part.subType;
  record->rotation = rotation;
  record->property = part.property;
  if (body) {
    // A body item without hole data is still returned, with no hole ids added, so no holes can be
    // made from it later.
    if (part.carBodyHoleData) {
      const CarBodyHoleData& holes = *part.carBodyHoleData;
      body->weaponHoleIDs.insert(body->weaponHoleIDs.end(), holes.weaponHoleIDs.begin(), holes.weaponHoleIDs.end());
      body->assistHoleIDs.insert(body->assistHoleIDs.end(), holes.assistHoleIDs.begin(), holes.assistHoleIDs.end());
      body->wheelHoleIDs.insert(body->wheelHoleIDs.end(), holes.wheelHoleIDs.begin(), holes.wheelHoleIDs.end());
    } else {
      engine::Log::Error("【背包物品-- 车身】车身相关数据丢失");
    }
  }
  return record;
}

std::shared_ptr<VehicleComponentData> LogicAssemblyEntity::CreateComponentDataByItemID(ItemType itemType,
                                                                                       std::int32_t guid,
                                                                                       std::int32_t rotation) {
  return CreateDataByItem(itemType, guid, rotation);
}

std::shared_ptr<VehicleBodyData> LogicAssemblyEntity::CreateBodyDataByItemID(std::int32_t guid) {
  // The cast gives null both for a missing item and for an item that is not a body, since
  // CreateDataByItem makes a VehicleBodyData for bodies only.
  return std::dynamic_pointer_cast<VehicleBodyData>(CreateDataByItem(ItemType::Body, guid, 0));
}

std::shared_ptr<VehicleData> LogicAssemblyEntity::CreateServerCar(const Msg::TARGET_CAR_INFO& info) {
  auto car = std::make_shared<VehicleData>();
  car->guid = info.carinstanceid();
  car->name = info.carname();
  car->roleName = info.rolename();
  car->bodyData = CreateBodyDataByServerData(info);
  // Creates the map inside the car and keeps a reference to it, so the lists filled below land
  // directly in the car data.
  VehicleComponentsMap& parts = car->componentsDataList.emplace();
  // One part per hole, and only parts of the list's own kind: a repeated hole would put two
  // parts in it, a part of another kind would stand at the body's origin.
  auto fill = [&](const auto& holes, EComponent_Type kind) {
    // Fetching the list before the loop gives each of the three kinds an entry, even when none of
    // its holes holds a part.
    std::vector<std::shared_ptr<VehicleComponentData>>& list = parts[kind];
    std::set<std::int32_t> seen;
    for (const Msg::TARGET_CAR_HOLE_INFO& hole : holes) {
      // The id is recorded before the part is looked at, so the first entry claims the hole even
      // if it is empty: hole 7 without a part followed by hole 7 with one yields no part. The set
      // belongs to one list, so ids are not compared between weapons, assists and wheels.
      if (!seen.insert(hole.holeid()).second) {
        engine::Log::Error("对手车辆数据里孔ID" + Str(hole.holeid()) + "重复，只取第一个 车ID:" + Str(info.carinstanceid()));
        continue;
      }
      // A goods id of 0 or below marks an empty hole, which is normal and skipped without a
      // message.
      if (hole.goodsid() <= 0) continue;
      if (hole.goodstype() != static_cast<int>(kind)) {
        engine::Log::Error("对手车辆数据里孔ID" + Str(hole.holeid()) + "的部件类型" + Str(hole.goodstype()) +
                           "不是" + EComponent_TypeName(kind) + "，已跳过 车ID:" + Str(info.carinstanceid()));
        continue;
      }
      list.push_back(CreateComponentDataByServerData(hole));
    }
  };
  fill(info.weaponholes(), EComponent_Type::CT_Weapon);
  fill(info.assitholes(), EComponent_Type::CT_Assist);
  fill(info.wheelholes(), EComponent_Type::CT_Wheel);
  return car;
}

std::shared_ptr<VehicleBodyData> LogicAssemblyEntity::CreateBodyDataByServerData(const Msg::TARGET_CAR_INFO& info) {
  auto body = std::make_shared<VehicleBodyData>();
  body->componentID = info.carbodyid();
  body->cType = EComponent_Type::CT_VehicleBody;
  // The body sits in no hole, so it gets -1 instead of a hole id.
  body->holeID = -1;
  // Fills kind and subType from the table first, so that they are set by the time
  // AddComponentPropertys receives the record.
  InitServerCarComponent(*body);
  AttrCalulateUtility::AddComponentPropertys(*body);
  // Takes the ids of empty holes too, because the body has the hole whether or not a part is in
  // it. Repeats are dropped and the first order is kept: 4, 5, 4 becomes 4, 5.
  auto holes = [](const auto& entries, std::vector<std::int32_t>& ids) {
    for (const Msg::TARGET_CAR_HOLE_INFO& hole : entries)
      if (std::find(ids.begin(), ids.end(), hole.holeid()) == ids.end()) ids.push_back(hole.holeid());
  };
  holes(info.weaponholes(), body->weaponHoleIDs);
  holes(info.assitholes(), body->assistHoleIDs);
  holes(info.wheelholes(), body->wheelHoleIDs);
  return body;
}

std::shared_ptr<VehicleComponentData> LogicAssemblyEntity::CreateComponentDataByServerData(
    const Msg::TARGET_CAR_HOLE_INFO& info) {
  auto part = std::make_shared<VehicleComponentData>();
  part->componentID = info.goodsid();
  // The server's number is cast unchecked here; CreateServerCar has already compared it with the
  // expected kind. For a type outside the four in InitServerCarComponent, kind and subType would
  // keep their defaults.
  part->cType = static_cast<EComponent_Type>(info.goodstype());
  part->holeID = info.holeid();
  part->rotation = info.angle();
  InitServerCarComponent(*part);
  AttrCalulateUtility::AddComponentPropertys(*part);
  return part;
}

void LogicAssemblyEntity::InitServerCarComponent(VehicleComponentData& data) {
  // The table name serves the message only. Types other than the four return before any lookup,
  // and a missing row is logged but leaves the record in use with its kind and subType unchanged.
  const char* table = nullptr;
  switch (data.cType) {
    case EComponent_Type::CT_VehicleBody: table = "车身表"; break;
    case EComponent_Type::CT_Weapon: table = "武器表"; break;
    case EComponent_Type::CT_Assist: table = "辅助表"; break;
    case EComponent_Type::CT_Wheel: table = "车轮表"; break;
    default: return;
  }
  if (!PartCategory(data.cType, data.componentID, data.kind, data.subType))
    engine::Log::Error(std::string(table) + "找不到ID为" + Str(data.componentID) + "的数据");
}

namespace {

// Kind and subtype from a row with a littleType (weapons, assist weapons) or without (bodies, wheels).
template <class Row>
bool CategoryOf(const Row* row, std::int32_t& kind, std::int32_t& subType) {
  // Without a row both outputs keep their old values, so callers must check the result before
  // relying on them.
  if (!row) return false;
  // The names shift by one level: the row's subType becomes the kind and its littleType the
  // subtype. A weapon row with subType 3 and littleType 2 gives kind 3 and subType 2.
  kind = row->subType;
  // Decided at compile time for each row type. Body and wheel rows have no littleType, so their
  // subType output is left untouched.
  if constexpr (requires { row->littleType; }) subType = row->littleType;
  return true;
}

}  // namespace

bool LogicAssemblyEntity::PartCategory(EComponent_Type type, std::int32_t componentID, std::int32_t& kind,
                                       std::int32_t& subType) {
  switch (type) {
    case EComponent_Type::CT_VehicleBody: return CategoryOf(GetCarBodyLib(componentID), kind, subType);
    case EComponent_Type::CT_Weapon: return CategoryOf(GetCarWeaponLib(componentID), kind, subType);
    case EComponent_Type::CT_Assist: return CategoryOf(GetCarAssitWeaponLib(componentID), kind, subType);
    case EComponent_Type::CT_Wheel: return CategoryOf(GetCarWheelLib(componentID), kind, subType);
    // Any other type reports false, the same answer as a missing row.
    default: return false;
  }
}

// ---- table rows ----------------------------------------------------------------------------

const Component_CarBodyLib* LogicAssemblyEntity::GetCarBodyLib(std::int32_t componentID) {
  // This lookup and the three after it return null when the table has no row of that id, and each
  // caller tests for it.
  return Component_CarBodyLibManager::Instance().getComponent_CarBodyLib(
      componentID, Component_CarBodyLibManager::Component_CarBodyLibType::componentID);
}
const Component_WeaponLib* LogicAssemblyEntity::GetCarWeaponLib(std::int32_t componentID) {
  return Component_WeaponLibManager::Instance().getComponent_WeaponLib(
      componentID, Component_WeaponLibManager::Component_WeaponLibType::componentID);
}
const Component_AssitWeaponLib* LogicAssemblyEntity::GetCarAssitWeaponLib(std::int32_t componentID) {
  return Component_AssitWeaponLibManager::Instance().getComponent_AssitWeaponLib(
      componentID, Component_AssitWeaponLibManager::Component_AssitWeaponLibType::componentID);
}
const Component_WheelLib* LogicAssemblyEntity::GetCarWheelLib(std::int32_t componentID) {
  return Component_WheelLibManager::Instance().getComponent_WheelLib(
      componentID, Component_WheelLibManager::Component_WheelLibType::componentID);
}

// ---- bodies and parts ----------------------------------------------------------------------------

std::shared_ptr<BodyComponent> LogicAssemblyEntity::CreateBody(const std::shared_ptr<VehicleBodyData>& data) {
  // Builds the body without its holes. InitHoles must fill the hole maps before any part is
  // created, since ParseComponentParams takes positions and angles from them.
  if (!data) return nullptr;
  const Component_CarBodyLib* row = GetCarBodyLib(data->componentID);
  if (!row) {
    engine::Log::Error("Component_CarBodyLib 表里没有ID为" + Str(data->componentID) + "的数据");
    return nullptr;
  }
  auto body = std::make_shared<BodyComponent>();
  // A plain pointer into the table, not a copy, so the row has to stay loaded as long as the body
  // uses it.
  body->bodyLib = row;
  InstalledPart& p = body->EditInstalled();
  p.m_LibID = data->componentID;
  p.m_ComponentMass = row->quality;
  int modle = 0;
  // The model id is text in the body table, unlike in the part tables. If it does not parse, the
  // prefab path is not set and the body is still returned.
  if (ZmParseInt(row->modle, modle)) p.m_PrefabPath = PrefabPathOf(modle);
  p.m_Guid = data->guid;
  p.m_ComponentProperty = std::make_shared<ComponentProperty>(EComponent_Type::CT_VehicleBody, row->subType);
  p.m_ComponentProperty->DefenseParam = row->playWeakCoefficient;
  return body;
}

namespace {

// Stores a hole's position under its kind (a repeated hole logged when duplicate names the part)
// and, when its angles cell reads, its angles.
void AddHole(BodyComponent& body, EComponent_Type kind, std::int32_t hole, const engine::Vector3& pos,
             const std::string& anglesCell, const char* anglesName, const char* duplicate, const std::string& bodyID) {
  // A repeated hole is at most logged: HoleMap::Add keeps the first value, so neither position nor
  // angles are replaced.
  HoleMap& positions = body.InstallPosDic[kind];
  if (duplicate && positions.Contains(hole))
    engine::Log::Error(std::string("错误，添加了相同的") + duplicate + "孔ID:" + Str(hole) + ", 车身ID:" + bodyID);
  // The position is stored before the angles are read, so a bad angles cell still leaves a usable
  // hole. ParseComponentParams then logs the gap and uses zero angles.
  positions.Add(hole, pos);
  engine::Vector3 angles;
  if (ReadVector(anglesCell, angles)) body.EulerAnglesDic[kind].Add(hole, angles);
  else engine::Log::Error("Public_HolePool表 孔ID" + Str(hole) + "的" + anglesName + "配置错误！！！！！");
}

constexpr const char* kStartRotation = "【部件安装后旋转】";

}  // namespace

void LogicAssemblyEntity::InitHoles(BodyComponent& body, const VehicleBodyData& data) {
  // Indexing creates an empty map for each kind, so a later search by kind succeeds even on a body
  // without such holes.
  for (EComponent_Type kind : {EComponent_Type::CT_Weapon, EComponent_Type::CT_Assist, EComponent_Type::CT_Wheel}) {
    body.InstallPosDic[kind];
    body.EulerAnglesDic[kind];
  }
  const std::string bodyID = Str(data.componentID);
  for (std::int32_t hole : data.weaponHoleIDs) {
    const Public_HolePool* row = HoleRow(hole);
    // A weapon hole without a row is passed over silently; the wheel and assist loops log the same
    // case.
    if (!row) continue;
    engine::Vector3 pos;
    if (!ReadVector(row->holeCoordinate, pos)) {
      engine::Log::Error("Public_HolePool表 孔ID" + Str(hole) + "的孔坐标配置错误！！！！！");
      continue;
    }
    AddHole(body, EComponent_Type::CT_Weapon, hole, pos, row->startRotation, kStartRotation, "武器", bodyID);
  }
  for (std::int32_t hole : data.wheelHoleIDs) {
    const Public_HolePool* row = HoleRow(hole);
    if (!row) {
      engine::Log::Error("Public_HolePool表 找不到id:" + Str(hole) + "的数据");
      continue;
    }
    // The suspension point is checked first, and a bad cell drops the wheel hole altogether. If
    // only the hole position is bad, the suspension entry has already been stored and stays
    // without an install position.
    engine::Vector3 suspension;
    if (!ReadVector(row->suspensionCoordinate, suspension)) {
      engine::Log::Error("Public_HolePool表 孔ID" + Str(hole) + "的【SuspensionCoordinate】配置错误！！！！！");
      continue;
    }
    body.m_SuspensionPossDic.Add(hole, suspension);
    engine::Vector3 pos;
    if (!ReadVector(row->holeCoordinate, pos)) {
      engine::Log::Error("Public_HolePool表 孔ID" + Str(hole) + "的【HoleCoordinate】配置错误！！！！！");
      continue;
    }
    // Wheels take their angles from partsRotation, while weapons and assists use startRotation.
    AddHole(body, EComponent_Type::CT_Wheel, hole, pos, row->partsRotation, "【PartsRotation】", "车辆", bodyID);
  }
  for (std::int32_t hole : data.assistHoleIDs) {
    const Public_HolePool* row = HoleRow(hole);
    if (!row) {
      engine::Log::Error("Public_HolePool表 找不到ID为" + Str(hole) + "的数据！！！！！");
      continue;
    }
    engine::Vector3 pos;
    if (!ReadVector(row->holeCoordinate, pos)) {
      engine::Log::Error("Public_HolePool表 孔ID" + Str(hole) + "的孔坐标配置错误！！！！！");
      continue;
    }
    // The null name makes AddHole keep the first of two equal assist holes without a message.
    AddHole(body, EComponent_Type::CT_Assist, hole, pos, row->startRotation, kStartRotation, nullptr, bodyID);
  }
}

void LogicAssemblyEntity::ParseComponentParams(EComponent_Type eType, int rotType, std::int32_t holeID,
                                               const BodyComponent* body, engine::Vector3& pos,
                                               engine::Vector3& angles, engine::Vector3& selfScale,
                                               int& rotationFloor, int& rotationUpper) {
  // All outputs are set before anything can fail, so an early return leaves zero vectors and
  // limits of -1 rather than the caller's old values.
  pos = angles = selfScale = engine::Vector3{0, 0, 0};
  rotationFloor = rotationUpper = -1;
  const std::string hole = Str(holeID);
  const HoleMap* positions = nullptr;
  const HoleMap* rotations = nullptr;
  // Without a body, or without a map for this type, both pointers stay null; the two lookups below
  // then log and leave the position and angles at zero.
  if (body) {
    if (auto it = body->InstallPosDic.find(eType); it != body->InstallPosDic.end()) positions = &it->second;
    if (auto it = body->EulerAnglesDic.find(eType); it != body->EulerAnglesDic.end()) rotations = &it->second;
  }
  if (const engine::Vector3* p = positions ? positions->Find(holeID) : nullptr) pos = *p;
  else engine::Log::Error("没能找到孔位的坐标数据 孔ID" + hole + "！！！！！");
  if (const engine::Vector3* a = rotations ? rotations->Find(holeID) : nullptr) angles = *a;
  else engine::Log::Error("没能找到孔位对部件的旋转影响 孔ID" + hole + "！！！！！");
  // The hole id comes from server data: a hole without a row places the part without limits.
  const Public_HolePool* row = HoleRow(holeID);
  if (!row) {
    engine::Log::Error("Public_HolePool表 找不到ID为" + hole + "的数据！！！！！");
    return;
  }
  // A bad scale cell leaves the scale at (0, 0, 0), and reading goes on with the limits.
  if (!ReadVector(row->partsScale, selfScale)) engine::Log::Error("Public_HolePool ID" + hole + "的PartsScale配置错误！！！！！");
  // A cell of exactly "-1" carries no limits: both outputs stay -1, whatever rotType is.
  if (row->rotationLimit == "-1") return;
  std::vector<std::string> groups;
  // Splits the cell at each bar into one group per rotation type. "0,90|-30,30" becomes "0,90" and
  // "-30,30", so rotType 1 gives floor -30 and upper 30. A cell without a bar is a single group.
  for (std::size_t start = 0;;) {
    const std::size_t bar = row->rotationLimit.find('|', start);
    groups.push_back(row->rotationLimit.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // CreateWheel passes -1 because a wheel has no rotation type to pick a group with; its range
  // becomes 0 to 0.
  if (rotType == -1) {
    rotationFloor = rotationUpper = 0;
  } else if (rotType >= 0 && rotType < static_cast<int>(groups.size())) {
    std::vector<int> limits;
    // A parse failure is only logged, and the numbers that were returned are still used. A group
    // with one number, such as "45", sets the floor to 45 and leaves the upper limit at -1.
    if (!UtilsSystem::ParseStr2IntList(groups[static_cast<std::size_t>(rotType)], limits, ','))
      engine::Log::Error("Public_HolePool表 孔ID" + hole + "的【rotationLimit】配置错误！！！！！");
    if (limits.size() >= 1) rotationFloor = limits[0];
    if (limits.size() >= 2) rotationUpper = limits[1];
  } else {
    engine::Log::Error("Public_HolePool 表里没有此类型旋转的限制范围 孔ID: " + hole + " 旋转类型:" + Str(rotType));
  }
}

std::shared_ptr<WeaponComponent> LogicAssemblyEntity::CreateWeapon(VehicleEntity& vEntity, std::int32_t holeID,
                                                                   const VehicleComponentData& data) {
  const Component_WeaponLib* row = GetCarWeaponLib(data.componentID);
  // The body must be on the car before its weapons, because the hole's position and angles come
  // from the body's maps.
  if (!row || !vEntity.m_BodyComponent) return nullptr;
  engine::Vector3 pos, angles, scale;
  int floor = -1, upper = -1;
  // Weapons pass rotation type 0, so they take the first group of the hole's limits.
  ParseComponentParams(EComponent_Type::CT_Weapon, 0, holeID, vEntity.m_BodyComponent.get(), pos, angles, scale, floor,
                       upper);
  auto weapon = std::make_shared<WeaponComponent>();
  weapon->m_SelfAnchor = Anchor(row->anchorPosition, "Component_WeaponLib", data.componentID);
  FillPart(*weapon, EComponent_Type::CT_Weapon, *row, data, holeID, pos, angles);
  weapon->m_WeaponID = data.componentID;
  SetRotation(*weapon, data, floor, upper);
  weapon->m_IsHaveBase = row->Base == 1;
  // The row's number is cast directly, so rotateType must use the same values as WeaponShapeType.
  weapon->m_shapeType = static_cast<WeaponComponent::WeaponShapeType>(row->rotateType);
  return weapon;
}

std::shared_ptr<AssistComponent> LogicAssemblyEntity::CreateAssist(VehicleEntity& vEntity, std::int32_t holeID,
                                                                   const VehicleComponentData& data) {
  const Component_AssitWeaponLib* row = GetCarAssitWeaponLib(data.componentID);
  if (!row) {
    engine::Log::Error("Component_AssitWeaponLib 表里不存在ID" + Str(data.componentID) + "！！！！！");
    return nullptr;
  }
  if (!vEntity.m_BodyComponent) return nullptr;
  engine::Vector3 pos, angles, scale;
  int floor = -1, upper = -1;
  // The row's rotateType picks the limit group of the hole. The same number becomes m_RotationType
  // below, so the groups in the cell must follow the order of that enum.
  ParseComponentParams(EComponent_Type::CT_Assist, row->rotateType, holeID, vEntity.m_BodyComponent.get(), pos, angles,
                       scale, floor, upper);
  auto assist = std::make_shared<AssistComponent>();
  assist->m_SelfAnchor = Anchor(row->anchorPosition, "Component_AssitWeaponLib", data.componentID);
  engine::Vector3 selfRotation;
  if (!ReadVector(row->selfRotation, selfRotation))
    engine::Log::Error("Component_AssitWeaponLib ID" + Str(data.componentID) + "的SelfRotation配置错误！！！！！");
  FillPart(*assist, EComponent_Type::CT_Assist, *row, data, holeID, pos, angles);
  assist->m_SelfScale = scale;
  assist->m_AssistID = data.componentID;
  SetRotation(*assist, data, floor, upper);
  assist->m_RotationType = static_cast<AssistComponent::RotationType>(row->rotateType);
  return assist;
}

std::shared_ptr<WheelComponent> LogicAssemblyEntity::CreateWheel(VehicleEntity& vEntity, std::int32_t holeID,
                                                                 const VehicleComponentData& data) {
  const Component_WheelLib* row = GetCarWheelLib(data.componentID);
  if (!row || !vEntity.m_BodyComponent) return nullptr;
  engine::Vector3 pos, angles, scale;
  int floor = -1, upper = -1;
  ParseComponentParams(EComponent_Type::CT_Wheel, -1, holeID, vEntity.m_BodyComponent.get(), pos, angles, scale, floor,
                       upper);
  const engine::Vector3 anchor = Anchor(row->anchorPosition, "Component_WheelLib", data.componentID);
  const Public_HolePool* hole = HoleRow(holeID);
  // A wheel cannot do without the hole row, since its steering and reverse flags are read from it.
  // Weapons and assists are still created when the row is missing, only without limits.
  if (!hole) {
    engine::Log::Error("Public_HolePool HoleSign为" + Str(holeID) + "的数据不存在！！！！！");
    return nullptr;
  }
  auto wheel = std::make_shared<WheelComponent>();
  FillPart(*wheel, EComponent_Type::CT_Wheel, *row, data, holeID, pos, angles);
  // The wheel's anchor goes into the installed data, whereas weapons and assists keep theirs in
  // m_SelfAnchor.
  wheel->EditInstalled().m_AnchorPos = anchor;
  wheel->m_SelfScale = scale;
  wheel->wheelLib = row;
  // Both flags belong to the hole and not to the wheel's own row, so the same wheel can steer in
  // one hole and not in another.
  wheel->isSterringWheel = CellIsOne(hole->holeTypeAttr1);
  wheel->isReverse = CellIsOne(hole->holeTypeAttr2);
  return wheel;
}

std::shared_ptr<BaseVehicleComponent> LogicAssemblyEntity::CreatePart(VehicleEntity& vEntity, std::int32_t holeID,
                                                                      const VehicleComponentData& data) {
  // Picks the creator by the type in the record. Bodies are not made here: CT_VehicleBody falls to
  // the default and gives null, as does any failed creator, so the caller must expect null.
  switch (data.cType) {
    case EComponent_Type::CT_Wheel: return CreateWheel(vEntity, holeID, data);
    case EComponent_Type::CT_Assist: return CreateAssist(vEntity, holeID, data);
    case EComponent_Type::CT_Weapon: return CreateWeapon(vEntity, holeID, data);
    default: return nullptr;
  }
}
