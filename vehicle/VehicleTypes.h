#pragma once
// The part kinds and attribute kinds of the vehicle model, as the part tables
// hold them.
#include <string>

/// The part kinds; 0 stands for every kind.
enum class EComponent_Type : int {
  CT_Invalid = -1,
  CT_All = 0,
  CT_VehicleBody = 1,
  CT_Weapon = 2,
  CT_Assist = 3,
  CT_Wheel = 4,
  CT_Max = 5,
};

/// The member name of a part kind ("CT_Weapon"), or its number for any other value.
inline std::string EComponent_TypeName(EComponent_Type type) {
  switch (type) {
    case EComponent_Type::CT_Invalid: return "CT_Invalid";
    case EComponent_Type::CT_All: return "CT_All";
    case EComponent_Type::CT_VehicleBody: return "CT_VehicleBody";
    case EComponent_Type::CT_Weapon: return "CT_Weapon";
    case EComponent_Type::CT_Assist: return "CT_Assist";
    case EComponent_Type::CT_Wheel: return "CT_Wheel";
    case EComponent_Type::CT_Max: return "CT_Max";
  }
  return std::to_string(static_cast<int>(type));
}

/// The attribute kinds and their percentage companions (PT_Energy has none).
enum class EProperty_Type : int {
  PT_Invalid = 0,
  PT_HpMax = 1,
  PT_Electricity = 2,
  PT_Attack = 3,
  PT_Energy = 4,
  PT_Horsepower = 5,
  PT_BackHorsepower = 6,
  PT_BrakeHorsepower = 7,
  PT_HandbrakeHorsepower = 8,
  PT_HpMaxAdd = 101,
  PT_ElectricityAdd = 102,
  PT_AttackAdd = 103,
  PT_HorsepoweAdd = 105,
  PT_BackHorsepowerAdd = 106,
  PT_BrakeHorsepowerAdd = 107,
  PT_HandbrakeHorsepowerAdd = 108,
  PT_Max = 109,
};

/// The calculation levels of an attribute's computation.
enum class EProperty_Level : int {
  PL_Level0 = 0, PL_Level1, PL_Level2, PL_Level3, PL_Level4, PL_Level5, PL_Level6, PL_Level7, PL_Level8, PL_Level9,
  PL_MAX = 10,
};

/// The classify buckets within a calculation level.
enum class EProperty_Classify : int {
  PC_Num0 = 0, PC_Num1, PC_Num2, PC_Num3, PC_Num4, PC_Num5, PC_Num6, PC_Num7, PC_Num8, PC_Num9,
  PC_MAX = 10,
};
