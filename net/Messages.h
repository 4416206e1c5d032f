#pragma once
// Every generated wire message class, under one short namespace name.
#include "BattleProto.pb.h"
#include "LoginProto.pb.h"
#include "LoginServerMessage.pb.h"
#include "RoleCarProto.pb.h"
#include "RoleChestProto.pb.h"
#include "RoleGoodsProto.pb.h"
#include "RoleProto.pb.h"

namespace Msg = com::tovi::velmoran::message;
