#pragma once
// Every generated wire message class, under one short namespace name (from MsgFwd.h).
#include "BattleProto.pb.h"
#include "LoginProto.pb.h"
#include "LoginServerMessage.pb.h"
#include "RoleCarProto.pb.h"
#include "RoleChestProto.pb.h"
#include "RoleGoodsProto.pb.h"
#include "RoleProto.pb.h"
#include "net/MsgFwd.h"
