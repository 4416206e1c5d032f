#pragma once
// The part AI tables: the state machines of bodies, weapons, assist weapons
// and wheels (rows of one AI group share `groupID`) and the conditions that
// switch between states, looked up by `id`.
#include "tables/family/ZmTableFamily.h"

VM_TABLE(AI_CarBodyStateMachine)
VM_TABLE(AI_WeaponStateMachine)
VM_TABLE(AI_AssisWeaponStateMachine)
VM_TABLE(AI_WheelStateMachine)
VM_TABLE(AI_AIStateMachineCondition)
