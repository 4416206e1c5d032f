#pragma once
// The sample cars of the benchmarks as a server describes them: the scout body
// with two weapons (the first at a saved hole angle), one assist weapon and four
// road wheels.
#include "net/Messages.h"

// The parts of a car: two weapons (the first with its hole angle) and one assist weapon.
struct BenchKit {
  int weapon101, angle101, weapon102, assist;
};
inline constexpr BenchKit kBenchSampleKit{2001, 0, 2002, 3001};  // saw, cannon, pusher

inline Msg::TARGET_CAR_INFO BenchSampleCar(int carInstanceId = 77, const BenchKit& kit = kBenchSampleKit) {
  Msg::TARGET_CAR_INFO info;
  info.set_carinstanceid(carInstanceId);
  info.set_rolename("Pilot");
  info.set_carbodyid(1001);
  auto hole = [](auto* list, int holeId, int type, int part, int angle = 0) {
    auto* e = list->Add();
    e->set_holeid(holeId);
    e->set_goodstype(type);
    e->set_goodsid(part);
    e->set_angle(angle);
  };
  hole(info.mutable_weaponholes(), 101, 2, kit.weapon101, kit.angle101);
  hole(info.mutable_weaponholes(), 102, 2, kit.weapon102);
  hole(info.mutable_assitholes(), 201, 3, kit.assist);
  for (int h : {301, 302, 303, 304}) hole(info.mutable_wheelholes(), h, 4, 4001);
  return info;
}
