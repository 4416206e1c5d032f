#pragma once
// The beginner-guide tables: what the guide waits for (events), the numbered
// groups of actions, the on-screen guide objects and the timers of events.
#include "tables/family/ZmTableFamily.h"

VM_TABLE(GUIEvent)
VM_TABLE(GUIBehavior)
VM_TABLE(GUIObj)
VM_TABLE(GUITrigger)
