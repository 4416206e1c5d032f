#pragma once
// The level tables: the battlefield script of every level (events, behaviour
// groups, triggers, spawn-point pools; `fubenID` is the level id), and two
// tables that nothing loads.
#include "tables/family/ZmTableFamily.h"

VM_TABLE(Copy_Event)
VM_TABLE(Copy_Behavior)
VM_TABLE(Copy_Trigger)
VM_TABLE(Copy_BornPositionPool)
VM_TABLE(Copy_Actor)
VM_TABLE(Copy_Base)
