#include "state/CacheSystem.h"

CacheSystem::CacheSystem() : cacheCommonUiEntity(std::make_shared<CacheCommonUiEntity>()) {}
