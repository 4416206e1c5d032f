#pragma once
// Moved to framework/data/ZmCells.h; kept until every includer names the new home.
#include "framework/data/ZmCells.h"
