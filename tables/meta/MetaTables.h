/*
 * Declares row types and their table managers, most of them through VM_TABLE. Sound and UI_Text
 * are spelled out instead, because their row structs also hold an enum of the row ids that code
 * refers to by name. Each of those enums is expanded from a list macro of name and id pairs, and
 * MetaTables.cpp expands the sound list a second time for its text lookup. A new named row is
 * therefore one new list entry, whose number has to be the id of the row in the table.
 */
#pragma once
// The meta tables: goods types, bag tabs (never loaded) and quality badges;
// chest, crown, tournament-chest and drop templates; sounds; named constants
// and the car-name pool; tournament degrees and milestones; user-interface
// texts and server error codes. The parsers of their structured cells are in
// MetaCells.h.
#include <optional>
#include <string>
#include <string_view>

#include "tables/family/ZmTableFamily.h"

// The goods types of the item bag, the bag tabs and the part qualities: the
// values that the meta tables' rows are keyed by.
enum class ItemType : int { Invaild = -1, All = 0, Body = 1, Weapon = 2, Assist = 3, Wheel = 4, Gold = 101 };
/// The member name of a goods type ("Weapon"), or its number for any other value.
inline std::string ItemTypeName(ItemType type) {
  // There is no default case: a value without a member, such as 5 cast from a cell, leaves the
  // switch and is printed as "5" below. A new ItemType member needs its own case here, or it
  // prints as a number too.
  switch (type) {
    case ItemType::Invaild: return "Invaild";
    case ItemType::All: return "All";
    case ItemType::Body: return "Body";
    case ItemType::Weapon: return "Weapon";
    case ItemType::Assist: return "Assist";
    case ItemType::Wheel: return "Wheel";
    // The value stands apart from the part types. A drop preview entry "101,0,50" has this item
    // type and means 50 gold; its id carries no meaning.
    case ItemType::Gold: return "Gold";
  }
  return std::to_string(static_cast<int>(type));
}
// These numbers are not interchangeable with ItemType: 2 is Gems here but Weapon there. Both are
// scoped enums, so mixing them takes an explicit cast.
enum class BagType : int { Invaild = -1, Recently = 0, Component = 1, Gems = 2, Fashion = 3 };
// The values rise from D to S, so comparing them as numbers ranks S highest. No member has the
// value 0, so a zero-initialised QualityType matches none of them.
enum class QualityType : int { D = 1, C = 2, B = 3, A = 4, S = 5 };

// The name given here is also the stem of the manager's name: ReadDegreeRewards reaches the
// DropLib rows through DropLibManager::Instance() and getDropLib. Renaming a table therefore
// changes the names its callers use.
VM_TABLE(ItemTypes)
VM_TABLE(QualityIcon)
VM_TABLE(BagTypes)
VM_TABLE(ChestGet)
VM_TABLE(Crown)
VM_TABLE(NewChest)
VM_TABLE(DropLib)
VM_TABLE(Constant)
VM_TABLE(ConstantCarName)
VM_TABLE(Champion_Degree)
VM_TABLE(Champion_MileStone)
VM_TABLE(ErrorMessage)

// The sound ids that the code plays, by name.
#define VELMORAN_SOUND_ROWS(X) \
  X(None, 0) \
  X(Sound_ui_button, 10000) \
  X(Sound_ui_cancel, 10001) \
  X(Sound_ui_enterbattle, 10002) \
  X(Sound_ui_information, 10003) \
  X(Sound_ui_Result_Win, 10100) \
  X(Sound_ui_Result_Lose, 10101) \
  X(Sound_ui_install_Car, 11000) \
  X(Sound_ui_install_Weapon, 11010) \
  X(Sound_ui_install_Tool, 11020) \
  X(Sound_ui_install_Wheel, 11030) \
  X(Sound_Car_01_Die, 20010) \
  X(Sound_Weapon_01_Fire, 21010) \
  X(Sound_Weapon_01_Hit, 21011) \
  X(Sound_Weapon_03_Hit, 21030) \
  X(Sound_Weapon_04_Hit, 21040) \
  X(Sound_Weapon_05_Fire, 21050) \
  X(Sound_Weapon_05_Hit, 21051) \
  X(Sound_Weapon_05_Bullet, 21052) \
  X(Sound_Tool_01_Hit, 22010) \
  X(Sound_background_main, 30000) \
  X(Sound_background_assembly, 30010) \
  X(Sound_background_quickmatch, 30020) \
  X(Sound_background_battle, 30030) \

struct Sound {
  // The list macro above ends its last entry with a backslash, so the blank line after it belongs
  // to the macro. Keep that line empty; without it, the start of this struct would be swallowed by
  // the macro. The fixed int type lets the enum hold ids that have no member, as
  // SoundRowTypeFromName needs for plain numbers.
  enum class SoundRowType : int {
// Turns X(Sound_ui_button, 10000) into the member Sound_ui_button = 10000. MetaTables.cpp defines
// the same macro name with another body, so it has to be undefined after each use. The spelling of
// an entry is also the text that SoundRowTypeFromName accepts, so renaming one changes which names
// are recognised.
#define VM_ROW_NAME(name, value) name = value,
    VELMORAN_SOUND_ROWS(VM_ROW_NAME)
#undef VM_ROW_NAME
  };
  // The columns come from this macro, among them the id and soundPath that SoundResourcePath
  // reads.
  VM_ROW_FIELDS(Sound)
};
// The manager passes itself as the second template argument, which gives the base the concrete
// manager type at compile time.
class SoundManager : public ZmTableManager<Sound, SoundManager> {
  VM_TABLE_MANAGER_BODY(Sound)
};

// A sound named by a member of Sound::SoundRowType (case-sensitive) or by a
// decimal number; none for any other text.
std::optional<Sound::SoundRowType> SoundRowTypeFromName(std::string_view text);
// The member name of a sound id, or none when the code names no such sound.
std::optional<std::string_view> SoundRowTypeName(Sound::SoundRowType id);

// The text rows that the code names, by id.
#define VELMORAN_UI_TEXT_ROWS(X) \
  X(None, 0) \
  X(partsname_car1, 1) \
  X(partsname_car2, 2) \
  X(partsname_car3, 3) \
  X(partsname_weapon1, 5) \
  X(partsname_weapon2, 6) \
  X(partsname_weapon3, 7) \
  X(partsname_weapon4, 8) \
  X(parstname_wheel1, 9) \
  X(parstname_wheel2, 10) \
  X(parstname_wheel3, 11) \
  X(partsname_assit1, 12) \
  X(partsname_weapon5, 14) \
  X(partsdes_car1, 18) \
  X(partsdes_car2, 19) \
  X(partsdes_car3, 20) \
  X(partsdes_weapon1, 22) \
  X(partsdes_weapon2, 23) \
  X(partsdes_weapon3, 24) \
  X(partsdes_weapon4, 25) \
  X(partsdes_weapon5, 26) \
  X(parstdes_wheel1, 28) \
  X(partsdes_wheel2, 29) \
  X(parstdes_wheel3, 30) \
  X(partsdes_assit1, 31) \
  X(partsname_wheel4, 35) \
  X(partsdes_wheel4, 36) \
  X(champion_DegreeName1, 43) \
  X(champion_DegreeName2, 44) \
  X(champion_DegreeName3, 45) \
  X(champion_DegreeName4, 46) \
  X(champion_DegreeName5, 47) \
  X(champion_DegreeName6, 48) \
  X(champion_DegreeName7, 49) \
  X(champion_DegreeName8, 50) \
  X(champion_DegreeName9, 51) \
  X(champion_DegreeName10, 52) \
  X(champion_DegreeName11, 53) \
  X(champion_DegreeName12, 54) \
  X(champion_DegreeName13, 55) \
  X(champion_DegreeName14, 56) \
  X(champion_DegreeName15, 57) \
  X(champion_DegreeName16, 58) \
  X(champion_DegreeName17, 59) \
  X(champion_DegreeName18, 60) \
  X(champion_DegreeName19, 61) \
  X(champion_DegreeName20, 62) \
  X(champion_DegreeName21, 63) \
  X(champion_DegreeName22, 64) \
  X(champion_DegreeName23, 65) \
  X(champion_DegreeName24, 66) \
  X(champion_DegreeName25, 67) \
  X(champion_MileStoneName1, 68) \
  X(champion_MileStoneName2, 69) \
  X(champion_MileStoneName3, 70) \
  X(champion_MileStoneName4, 71) \
  X(champion_MileStoneName5, 72) \
  X(champion_MileStoneWorldDes1, 73) \
  X(champion_MileStoneWorldDes2, 74) \
  X(champion_MileStoneWorldDes3, 75) \
  X(champion_MileStoneWorldDes4, 76) \
  X(champion_MileStoneWorldDes5, 77) \
  X(champion_001, 78) \
  X(champion_002, 79) \
  X(champion_003, 80) \
  X(champion_004, 81) \
  X(champion_005, 82) \
  X(champion_006, 83) \
  X(champion_007, 84) \
  X(champion_008, 85) \
  X(champion_009, 86) \
  X(champion_010, 87) \
  X(champion_011, 88) \
  X(champion_012, 89) \
  X(champion_013, 90) \
  X(champion_014, 91) \
  X(champion_015, 92) \
  X(champion_016, 93) \
  X(champion_017, 94) \
  X(champion_018, 95) \
  X(champion_019, 96) \
  X(champion_020, 97) \
  X(champion_021, 98) \
  X(champion_022, 99) \
  X(champion_023, 100) \
  X(champion_024, 101) \
  X(champion_025, 102) \
  X(champion_026, 103) \
  X(champion_027, 104) \
  X(champion_028, 105) \
  X(champion_029, 106) \
  X(champion_030, 107) \
  X(champion_031, 108) \
  X(champion_032, 109) \
  X(champion_033, 110) \
  X(champion_034, 111) \
  X(champion_035, 112) \
  X(champion_036, 113) \
  X(champion_037, 114) \
  X(champion_038, 115) \
  X(champion_039, 116) \
  X(champion_040, 117) \
  X(champion_041, 118) \
  X(champion_042, 119) \
  X(champion_043, 120) \
  X(champion_044, 121) \
  X(champion_045, 122) \
  X(champion_046, 123) \
  X(champion_047, 124) \
  X(champion_048, 125) \
  X(champion_049, 126) \
  X(champion_050, 127) \
  X(champion_051, 128) \
  X(champion_052, 129) \
  X(champion_053, 130) \
  X(champion_054, 131) \
  X(champion_055, 132) \
  X(champion_056, 133) \
  X(parstname_wheel7, 136) \
  X(partsdes_wheel7, 137) \
  X(partsname_car7, 138) \
  X(partsdes_car7, 139) \
  X(partsname_weapon6, 140) \
  X(partsdes_weapon6, 141) \
  X(partsname_assit2, 142) \
  X(partsdes_assit2, 143) \
  X(partsname_assit3, 144) \
  X(partsdes_assit3, 145) \
  X(partsname_assit4, 146) \
  X(partsdes_assit4, 147) \
  X(newbieguide01, 148) \
  X(newbieguide02, 149) \
  X(newbieguide03, 150) \
  X(newbieguide04, 151) \
  X(newbieguide05, 152) \
  X(newbieguide06, 153) \
  X(newbieguide07, 154) \
  X(newbieguide08, 155) \
  X(newbieguide09, 156) \
  X(newbieguide10, 157) \
  X(newbieguide11, 158) \
  X(newbieguide12, 159) \
  X(newbieguide13, 160) \
  X(newbieguide14, 161) \
  X(newbieguide15, 162) \
  X(newbieguide16, 163) \
  X(newbieguide17, 164) \
  X(newbieguide18, 165) \
  X(newbieguide19, 166) \
  X(newbieguide20, 167) \
  X(newbieguide21, 168) \
  X(newbieguide22, 169) \
  X(newbieguide23, 170) \
  X(newbieguide24, 171) \
  X(error_chest_1, 172) \
  X(error_chest_2, 173) \
  X(error_chest_3, 174) \
  X(error_chest_4, 175) \
  X(error_chest_5, 176) \
  X(error_chest_6, 177) \
  X(error_chest_7, 178) \
  X(error_chest_8, 179) \
  X(error_login_1, 180) \
  X(error_login_2, 181) \
  X(error_cha_1, 182) \
  X(error_cha_2, 183) \
  X(error_cha_3, 184) \
  X(error_pack_1, 185) \
  X(error_pack_2, 186) \
  X(error_pack_3, 187) \
  X(error_pack_4, 188) \
  X(error_pack_5, 189) \

// The blank line above ends the text list macro, as with the sounds, and has to stay.
struct UI_Text {
  // The ids have gaps and related names are not always adjacent, so do not compute one from
  // another: partsname_weapon1 is 5, but 5 + 4 = 9 is parstname_wheel1, while partsname_weapon5 is
  // 14. Misspelt members such as parstname_wheel1 have to be written as they stand in the list.
  enum class UI_TextRowType : int {
#define VM_ROW_NAME(name, value) name = value,
    // Two entries with the same number would still compile, as aliases of one row, whereas a
    // repeated name would not.
    VELMORAN_UI_TEXT_ROWS(VM_ROW_NAME)
#undef VM_ROW_NAME
  };
  VM_ROW_FIELDS(UI_Text)
};
// Follows the same pattern as SoundManager; the row struct has to come first because the base
// takes it as a template argument.
class UI_TextManager : public ZmTableManager<UI_Text, UI_TextManager> {
  VM_TABLE_MANAGER_BODY(UI_Text)
};
