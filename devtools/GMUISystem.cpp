#include "devtools/GMUISystem.h"

#include "framework/data/ZmPlayerPrefs.h"

bool GMUISystem::IsOutPutBattleHpChange() { return ZmPlayerPrefs::GetInt("IsOutPutBattleHpChange", 0) == 1; }
