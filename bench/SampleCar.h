#pragma once
// The sample car of the benchmarks as a server describes it: the scout body with
// a saw and a cannon, the pusher and four road wheels.
#include "net/Messages.h"

inline Msg::TARGET_CAR_INFO BenchSampleCar(int carInstanceId = 77) {
  Msg::TARGET_CAR_INFO info;
  info.set_carinstanceid(carInstanceId);
  info.set_rolename("Pilot");
  info.set_carbodyid(1001);
  auto hole = [](auto* list, int holeId, int type, int part) {
    auto* e = list->Add();
    e->set_holeid(holeId);
    e->set_goodstype(type);
    e->set_goodsid(part);
  };
  hole(info.mutable_weaponholes(), 101, 2, 2001);
  hole(info.mutable_weaponholes(), 102, 2, 2002);
  hole(info.mutable_assitholes(), 201, 3, 3001);
  for (int h : {301, 302, 303, 304}) hole(info.mutable_wheelholes(), h, 4, 4001);
  return info;
}
