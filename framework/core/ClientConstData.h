/*
 * Holds compile-time constants only, so nothing here needs an object or a set-up order. The
 * strings name resources and scenes for the code that loads them, and the vectors and angles place
 * cameras. A changed value reaches a source file only when that file is compiled again.
 */
#pragma once
// Constants of the client: resource paths of the screens and pop-ups, the scene
// names, and the camera presets of the lobby screens and the battle camera
// (positions in world units, fields of view and angles in degrees).
#include "engine/math/Math.h"

struct ClientConstData {
  // The paths carry no file extension. They are plain char pointers, so compare them as strings:
  // == between two pointers would test addresses, not text.
  static constexpr const char* LoginUI = "Prefabs/UI/Login_Panel";
  static constexpr const char* MainUI = "Prefabs/UI/Main_Panel";
  static constexpr const char* AssemblyUI = "Prefabs/UI/Assembly_Panel";
  static constexpr const char* ItemBagUI = "Prefabs/UI/Bag_Panel";
  static constexpr const char* ItemSaleUI = "Prefabs/UI/Item/SaleUI";
  static constexpr const char* QuickMatchUI = "Prefabs/UI/QuickMatch_Panel";
  static constexpr const char* QuickMatch = "Prefabs/Others/QuickMatch";
  static constexpr const char* TournamentUI = "Prefabs/UI/Tournament_Panel";
  static constexpr const char* LootUI = "Prefabs/UI/Loot_Panel";
  static constexpr const char* BattleUI = "Prefabs/UI/Battle_Panel";
  static constexpr const char* BattleSlingshotUI = "Prefabs/UI/BattleSlingshot_Panel";
  static constexpr const char* GMUI = "Prefabs/UI/GM_Panel";
  static constexpr const char* ForbidUI = "Prefabs/UI/Forbid_Panel";
  static constexpr const char* CommonUI = "Prefabs/UI/Common_Panel";
  static constexpr const char* Common_ForbidForClickUI = "Prefabs/UI/Item/Common_ForbidForClickUI";
  static constexpr const char* Common_WaitingUI = "Prefabs/UI/Item/Common_WaitingUI";
  static constexpr const char* Common_ConfirmUI = "Prefabs/UI/Item/Common_ConfirmUI";
  // The asset names of the two tips lack the "UI" of their constants, so a search for the
  // constant's name does not find the asset.
  static constexpr const char* Common_TipsUI01 = "Prefabs/UI/Item/Common_Tips01";
  static constexpr const char* Common_TipsUI02 = "Prefabs/UI/Item/Common_Tips02";
  static constexpr const char* Common_GetRewardUI = "Prefabs/UI/Item/Common_GetRewardUI";
  static constexpr const char* Common_OpenChestAnimation = "Prefabs/UI/Item/Common_OpenChestAnimation";
  static constexpr const char* MyPlayableDirector = "Prefabs/CG/PlayableDirector";
  static constexpr const char* PoisonCircle = "Prefabs/Places/PoisonCircle";
  static constexpr const char* Loot = "Prefabs/Others/Loot";
  static constexpr const char* ARDisplayUI = "Prefabs/UI/ARDisplayPanel";
  // Scene names rather than resource paths, hence no folder in front.
  static constexpr const char* LobbyScene = "LobbyScene";
  static constexpr const char* LoginScene = "Login";
  static constexpr const char* Character = "Prefabs/Role/Role_Girl";

  // Wider than the presets below: at the same distance a 35 degree view shows things about 2.2
  // times larger, by tan(34.5) / tan(17.5).
  static constexpr float DefaultFieldOfView = 69;
  static constexpr engine::Vector3 MainCameraPos{-9.11f, 2.01f, -10.23f};
  // A position and a target belong together, and their difference is the line of sight: here
  // (10.36, 0.66, 8.73). Moving only one of them also turns the view.
  static constexpr engine::Vector3 MainTargetPos{1.25f, 2.67f, -1.5f};
  static constexpr float MainFieldOfView = 35;
  static constexpr engine::Vector3 QuickMatchCameraPos{-10.44f, 4.16f, 5.97f};
  static constexpr engine::Vector3 QuickMatchTargetPos{1.9f, 1.7f, -6.42f};
  static constexpr float QuickMatchFieldOfView = 40;
  // This preset has no target or field of view of its own here.
  static constexpr engine::Vector3 AssmblyCameraPos{-4.625491f, 3.159446f, -1.985944f};
  static constexpr engine::Vector3 LootCameraPos{7.6f, 5.8f, -1.33f};
  static constexpr engine::Vector3 LootTargetPos{18.56f, 3.84f, -3.26f};
  static constexpr float LootFieldOfView = 35;
  // Local values: where they end up in the world depends on the parent transform.
  static constexpr engine::Vector3 BattleCameraInitLocalPosition{-13.82f, 11.94f, -0.53f};
  static constexpr engine::Vector3 BattleCameraInitLocalEulerAngles{39.61598f, 87.89498f, 0};
};
