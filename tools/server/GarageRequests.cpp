// The garage's requests: create a car (1201), install (1203), take off (1204) and turn
// (1205) a part, rename a car (1206), choose the battle car (1207). The client's cars follow
// only the pushes, so a change is pushed whole before its reply: the goods entries that
// moved (2302), then every car that changed (2202). The garage's electricity rule is the
// garage's own check; the server checks what is the player's and what fits the hole.
#include <algorithm>

#include "ErrorCodes.h"
#include "RoleCarProto.pb.h"
#include "ServerLog.h"
#include "SessionRequests.h"
#include "TextChecks.h"
#include "WireRecords.h"

namespace server {
namespace {

// Each car a role creates needs a free slot of its own, so this also bounds how many cars
// CreateCar can add for a role.
constexpr int kGarageSlots = 3;  // slots 0 to 2

std::string Text(long long value) { return std::to_string(value); }

// Looks the id up in a list the caller already read. The result points into that list, so the list
// must outlive it and stay unchanged. A car without a body is handled by the null result: its body
// id finds no entry.
const GoodsRecord* FindGoods(const std::vector<GoodsRecord>& goods, int id) {
  for (const GoodsRecord& g : goods) {
    if (g.id == id) return &g;
  }
  return nullptr;
}

// A body, or a number that is no part kind, has no list of holes and gives null. The pointer
// refers into the holes passed in.
const std::vector<int>* HolesOfKind(const BodyHoles& holes, int kind) {
  switch (kind) {
    case kWeapon: return &holes.weapon;
    case kAssist: return &holes.assist;
    case kWheel: return &holes.wheel;
    default: return nullptr;
  }
}

Refusal NoCar(int carId) { return {errors::kNoCar, "car " + Text(carId) + " is not the role's", {Text(carId)}}; }

// One answer for two cases: the role holds no such goods, or holds them under another type. The
// type told is the one asked for, not the one held.
Refusal NoGoods(int goodsId, int type) {
  return {errors::kNoGoods, "goods " + Text(goodsId) + " of type " + Text(type) + " are not the role's", {Text(goodsId)}};
}

Refusal NoBody(int carId) { return {errors::kNoBody, "car " + Text(carId) + " has no body", {Text(carId)}}; }

Refusal BodyInUse(const GoodsRecord& body) {
  return {errors::kBodyInUse, "body " + Text(body.id) + " sits on car " + Text(body.installCarId)};
}

Refusal BadKind(int kind) { return {errors::kBadRequest, "part kind " + Text(kind) + " for this request"}; }

Refusal BadCarName(const std::string& fault) { return {errors::kBadCarName, "a car name: " + fault}; }

// The hole of a kind on the car's body, or why it cannot be used.
Outcome CheckHole(const GoodsRecord* body, int carId, int kind, int holeId) {
  if (body == nullptr) return NoBody(carId);
  // A kind without a hole list is refused the same way as a hole the body lacks; the null test has
  // to come first, since the search reads through the pointer.
  const std::vector<int>* holes = HolesOfKind(body->holes, kind);
  if (holes == nullptr || std::find(holes->begin(), holes->end(), holeId) == holes->end()) {
    return Refusal{errors::kDoesNotFit, "the body of car " + Text(carId) + " has no hole " + Text(holeId) + " of kind " + Text(kind),
                   {Text(kind), Text(holeId)}};
  }
  // An empty Outcome means no objection, here and in the transaction bodies below; a filled one
  // carries the refusal.
  return std::nullopt;
}

}  // namespace

void SessionRequests::CreateCar(const std::string& body) {
  msg::CS_CREATE_ROLE_CAR_MSG_1201 request;
  if (!Decode(request, body, "car creation")) return;
  // Declared outside the transaction body, which fills them by reference. They are used only when
  // no refusal comes back, so a request that fails halfway pushes nothing.
  Changes changes;
  int carId = 0;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const int grid = request.cargridid();
    const std::vector<CarRecord> cars = store.Cars(roleId);
    const bool taken = std::any_of(cars.begin(), cars.end(), [&](const CarRecord& c) { return c.grid == grid; });
    // With three slots, grid 2 passes if no car of the role stands there, while -1 and 3 are
    // refused even in an empty garage.
    if (grid < 0 || grid >= kGarageSlots || taken) {
      return Refusal{errors::kSlot, "garage slot " + Text(grid) + " is taken or does not exist", {Text(grid)}};
    }
    if (const std::string fault = NameFault(request.carname()); !fault.empty()) return BadCarName(fault);
    const std::optional<GoodsRecord> carBody = store.GoodsOf(roleId, request.carbodyid());
    if (!carBody || carBody->goodsType != kBody) return NoGoods(request.carbodyid(), kBody);
    if (carBody->Installed()) {
      return BodyInUse(*carBody);
    }
    // The link between car and body is kept on both sides: the car names its body, and the body's
    // goods entry names its car. The car is added first because its new id goes into the goods
    // entry. Hole -1 is used because a body sits on the car itself, not in a hole.
    const std::optional<int> added = store.AddCar(roleId, request.carname(), grid, carBody->id);
    if (!added || !store.SetInstall(roleId, carBody->id, *added, -1)) return WriteFailed();
    carId = *added;
    // Only the body's entry is listed for the push; the new car itself travels in the reply.
    changes.goods.push_back(carBody->id);
    return std::nullopt;
  });
  msg::SC_CREATE_ROLE_CAR_MSG_2201 reply;
  if (!refused) {
    Publish(changes);
    // Car and goods are read again after the transaction, so the reply shows the body as
    // installed. On a refusal the reply goes out without car data.
    if (const std::optional<CarRecord> car = store.Car(roleId, carId)) {
      FillCar(*car, store.Goods(roleId), *reply.mutable_rolecarinfo());
    }
    LogInfo(name + ": role " + Text(roleId) + " created car " + Text(carId));
  }
  Acknowledge("car creation", 2201, reply, refused);
}

void SessionRequests::InstallPart(const std::string& body) {
  msg::CS_INSTALL_COMPONENT_MSG_1203 request;
  if (!Decode(request, body, "install")) return;
  Changes changes;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::optional<CarRecord> car = store.Car(roleId, request.carinstanceid());
    if (!car) return NoCar(request.carinstanceid());
    const int kind = request.installtype();
    if (kind < kBody || kind > kWheel) return BadKind(kind);
    // This list must stay alive to the end of the body: the part and the car's body are pointers
    // into it. It shows the state before the writes below.
    const std::vector<GoodsRecord> goods = store.Goods(roleId);
    const GoodsRecord* part = FindGoods(goods, request.installgoodsid());
    if (part == nullptr || part->goodsType != kind) return NoGoods(request.installgoodsid(), kind);
    // A body leaves here, before the hole checks, because it replaces what those checks look at.
    if (kind == kBody) return SwapBody(*car, *part, goods, changes);

    const int holeId = request.installholeid();
    if (Outcome unfit = CheckHole(FindGoods(goods, car->bodyGoodsId), car->carInstanceId, kind, holeId)) return unfit;
    // The part starts at the sent angle, brought into the hole's range; a wheel does not turn.
    int angle = 0;
    // Without a turning range the angle stays 0 whatever was sent. With a range of -30 to 30, a
    // sent 45 is stored as 30; TurnPart refuses such an angle instead.
    if (const std::optional<AngleRange> range = tables.TurningRange(holeId, kind, part->goodsId)) {
      angle = std::clamp(request.angle(), range->low, range->high);
    }
    // Nothing is written, so the stored angle stays and the sent one is ignored. Without this exit
    // the part would be found below as its own occupant and be sent to the bag before being put
    // back.
    if (part->installCarId == car->carInstanceId && part->installHoleId == holeId) {  // already there
      changes.goods.push_back(part->id);
      changes.cars.push_back(car->carInstanceId);
      return std::nullopt;
    }
    bool ok = true;
    // Only the old hole is cleared here. The part's own entry still names the old place until
    // SetInstall below overwrites it. The old car is listed only when it is another one, so the
    // target car is not listed twice.
    if (part->Installed()) {  // moved from another hole, maybe of another car
      ok = ok && store.EmptyHole(roleId, part->installCarId, kind, part->installHoleId);
      if (part->installCarId != car->carInstanceId) changes.cars.push_back(part->installCarId);
    }
    // The car was read before the writes, but the occupant is still right: it cannot be the moved
    // part, whose old place is a different hole or car.
    const CarHole* occupant = car->Filled(kind, holeId);
    if (occupant != nullptr) {  // back to the bag
      ok = ok && store.SetInstall(roleId, occupant->goodsInstanceId, -1, -1);
      changes.goods.push_back(occupant->goodsInstanceId);
    }
    // The hole and the part's entry must name each other, so both are written. The target hole is
    // not emptied first; FillHole writes over it, as TurnPart also relies on.
    ok = ok && store.FillHole(roleId, car->carInstanceId, {kind, holeId, part->id, angle}) &&
         store.SetInstall(roleId, part->id, car->carInstanceId, holeId);
    if (!ok) return WriteFailed();
    // Example: part 7 moves from hole 2 of car 1 to hole 5 of car 3, which holds part 9. The goods
    // listed are 9 and 7, the cars 1 and 3.
    changes.goods.push_back(part->id);
    changes.cars.push_back(car->carInstanceId);
    return std::nullopt;
  });
  if (!refused) Publish(changes);
  Acknowledge("install", 2203, msg::SC_INSTALL_COMPONENT_MSG_2203(), refused);
}

// A new body for a car: its parts and the old body go back to the bag. The car is pushed
// first as the old body without parts, so that the client takes each part off the car it
// shows before the body changes.
Outcome SessionRequests::SwapBody(const CarRecord& car, const GoodsRecord& body, const std::vector<GoodsRecord>& goods,
                                  Changes& changes) {
  // Choosing the body the car already has must not strip its parts, so it ends before the loop
  // below and only repeats the current state to the client.
  if (body.installCarId == car.carInstanceId) {  // already this car's body
    changes.goods.push_back(body.id);
    changes.cars.push_back(car.carInstanceId);
    return std::nullopt;
  }
  // Unlike a part, a body is not pulled off another car, which would be left with parts and no
  // holes for them.
  if (body.Installed()) return BodyInUse(body);
  bool ok = true;
  // After a failed write, ok skips the remaining store calls. The list of changes still grows, but
  // the refusal returned below keeps it from being published.
  for (const CarHole& hole : car.filled) {
    ok = ok && store.SetInstall(roleId, hole.goodsInstanceId, -1, -1) &&
         store.EmptyHole(roleId, car.carInstanceId, hole.kind, hole.holeId);
    changes.goods.push_back(hole.goodsInstanceId);
  }
  // A car may have no body, after a take-off for instance; then there is nothing to return to the
  // bag and no state in between to show.
  if (FindGoods(goods, car.bodyGoodsId) != nullptr) {
    ok = ok && store.SetInstall(roleId, car.bodyGoodsId, -1, -1);
    changes.goods.push_back(car.bodyGoodsId);
    if (!car.filled.empty()) {
      // The copy still names the old body, since car was read before the writes; only its parts
      // are removed.
      CarRecord stripped = car;
      stripped.filled.clear();
      changes.carsBetween.push_back(std::move(stripped));
    }
  }
  ok = ok && store.SetInstall(roleId, body.id, car.carInstanceId, -1) &&
       store.SetCarBody(roleId, car.carInstanceId, body.id);
  if (!ok) return WriteFailed();
  // Example: car 4 changes body 10, with parts 21 and 22, for body 11. The goods listed are 21,
  // 22, 10 and 11, with car 4 once in between, on body 10 without parts, and once as it ends up.
  changes.goods.push_back(body.id);
  changes.cars.push_back(car.carInstanceId);
  return std::nullopt;
}

void SessionRequests::UninstallPart(const std::string& body) {
  msg::CS_UNINSTALL_COMPONENT_MSG_1204 request;
  if (!Decode(request, body, "take-off")) return;
  Changes changes;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::optional<CarRecord> car = store.Car(roleId, request.carinstanceid());
    if (!car) return NoCar(request.carinstanceid());
    const int kind = request.uninstalltype();
    if (kind < kBody || kind > kWheel) return BadKind(kind);
    const std::vector<GoodsRecord> goods = store.Goods(roleId);
    const GoodsRecord* carBody = FindGoods(goods, car->bodyGoodsId);
    bool ok = true;
    if (kind == kBody) {
      // The body goes with every part: without it the car has no holes.
      if (carBody == nullptr) return NoBody(car->carInstanceId);
      // The battle car has to keep a body, the same rule ChooseBattleCar applies when it is
      // chosen. This is tested before the first write. SwapBody needs no such test, because it
      // leaves the car with a body.
      const std::optional<RoleRecord> role = store.Role(roleId);
      if (role && role->battleCarId == car->carInstanceId) {
        return Refusal{errors::kBattleCarBody, "car " + Text(car->carInstanceId) + " is the battle car"};
      }
      for (const CarHole& hole : car->filled) {
        ok = ok && store.SetInstall(roleId, hole.goodsInstanceId, -1, -1) &&
             store.EmptyHole(roleId, car->carInstanceId, hole.kind, hole.holeId);
        changes.goods.push_back(hole.goodsInstanceId);
      }
      // Body id 0 stands for no body. The car itself stays in its garage slot and can get a body
      // again through InstallPart.
      ok = ok && store.SetInstall(roleId, carBody->id, -1, -1) && store.SetCarBody(roleId, car->carInstanceId, 0);
      changes.goods.push_back(carBody->id);
    } else {
      const int holeId = request.uninstallholeid();
      if (Outcome unfit = CheckHole(carBody, car->carInstanceId, kind, holeId)) return unfit;
      const CarHole* occupant = car->Filled(kind, holeId);
      if (occupant == nullptr) {
        return Refusal{errors::kNotInHole, "hole " + Text(holeId) + " of car " + Text(car->carInstanceId) + " is empty",
                       {Text(holeId)}};
      }
      // Both sides of the link are cleared: the part's entry goes back to the bag with -1, and the
      // hole loses its record.
      ok = store.SetInstall(roleId, occupant->goodsInstanceId, -1, -1) &&
           store.EmptyHole(roleId, car->carInstanceId, kind, holeId);
      changes.goods.push_back(occupant->goodsInstanceId);
    }
    if (!ok) return WriteFailed();
    changes.cars.push_back(car->carInstanceId);
    return std::nullopt;
  });
  if (!refused) Publish(changes);
  Acknowledge("take-off", 2204, msg::SC_UNINSTALL_COMPONENT_MSG_2204(), refused);
}

void SessionRequests::TurnPart(const std::string& body) {
  msg::CS_UPDATE_ANGLE_MSG_1205 request;
  if (!Decode(request, body, "turn")) return;
  Changes changes;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::optional<CarRecord> car = store.Car(roleId, request.carinstanceid());
    if (!car) return NoCar(request.carinstanceid());
    const int kind = request.holetype();
    // Bodies and wheels are turned away here, before a hole is looked up.
    if (kind != kWeapon && kind != kAssist) return BadKind(kind);
    const int holeId = request.holeid();
    const std::vector<GoodsRecord> goods = store.Goods(roleId);
    if (Outcome unfit = CheckHole(FindGoods(goods, car->bodyGoodsId), car->carInstanceId, kind, holeId)) return unfit;
    const CarHole* occupant = car->Filled(kind, holeId);
    // The request names both the hole and the goods it expects there. An empty hole and a hole
    // with other goods get the same refusal, so a client with an outdated view cannot turn the
    // wrong part.
    const GoodsRecord* part = occupant ? FindGoods(goods, occupant->goodsInstanceId) : nullptr;
    if (part == nullptr || part->id != request.goodsinstanceid()) {
      return Refusal{errors::kNotInHole, "hole " + Text(holeId) + " does not hold goods " + Text(request.goodsinstanceid()),
                     {Text(holeId), Text(request.goodsinstanceid())}};
    }
    const std::optional<AngleRange> range = tables.TurningRange(holeId, kind, part->goodsId);
    const int angle = request.angle();
    // Both ends of the range are allowed: with -30 to 30, 30 passes and 31 is refused. A part
    // without a range cannot be turned, and its refusal then carries only the angle, without
    // limits.
    if (!range || angle < range->low || angle > range->high) {
      return Refusal{errors::kAngle, "angle " + Text(angle) + " is outside the range of hole " + Text(holeId),
                     range ? std::vector<std::string>{Text(angle), Text(range->low), Text(range->high)}
                           : std::vector<std::string>{Text(angle)}};
    }
    // The same part is written into its hole again with the new angle. Its goods entry does not
    // hold the angle, so only the car is pushed.
    if (!store.FillHole(roleId, car->carInstanceId, {kind, holeId, part->id, angle})) return WriteFailed();
    changes.cars.push_back(car->carInstanceId);
    return std::nullopt;
  });
  if (!refused) Publish(changes);
  Acknowledge("turn", 2205, msg::SC_UPDATE_ANGLE_MSG_2205(), refused);
}

void SessionRequests::RenameCar(const std::string& body) {
  msg::CS_CHANGE_CAR_NAME_MSG_1206 request;
  if (!Decode(request, body, "rename")) return;
  const Outcome refused = InTransaction([&]() -> Outcome {
    if (!store.Car(roleId, request.carinstanceid())) return NoCar(request.carinstanceid());
    if (const std::string fault = NameFault(request.carname()); !fault.empty()) return BadCarName(fault);
    // No push follows a rename; the reply below is what carries the name.
    return store.RenameCar(roleId, request.carinstanceid(), request.carname()) ? Outcome() : WriteFailed();
  });
  // The client takes the name whatever the state: a refusal tells the name the car keeps,
  // and names no car that is not the player's.
  msg::SC_CHANGE_CAR_NAME_MSG_2206 reply;
  // Read after the transaction, this gives the new name on success and the kept one on a refusal.
  // With roleId 0 or a car that is not the role's, both fields stay unset.
  if (const std::optional<CarRecord> car = roleId ? store.Car(roleId, request.carinstanceid()) : std::nullopt) {
    reply.set_carinstanceid(car->carInstanceId);
    reply.set_carname(car->name);
  }
  Acknowledge("rename", 2206, reply, refused);
}

void SessionRequests::ChooseBattleCar(const std::string& body) {
  msg::CS_UPDATE_ROLE_BATTLE_CAR_MSG_1207 request;
  if (!Decode(request, body, "battle car choice")) return;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::optional<CarRecord> car = store.Car(roleId, request.carinstanceid());
    if (!car) return NoCar(request.carinstanceid());
    // Matches the 0 that UninstallPart stores when it takes a body off.
    if (car->bodyGoodsId <= 0) return NoBody(car->carInstanceId);
    return store.SetBattleCar(roleId, car->carInstanceId) ? Outcome() : WriteFailed();
  });
  // A refusal does not end the method: it is reported first, and the reply below still follows,
  // naming the battle car that remains.
  if (refused) Refuse("battle car choice", *refused);
  // The reply has no state: it always names the battle car as it now is.
  msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207 reply;
  if (const std::optional<RoleRecord> role = roleId ? store.Role(roleId) : std::nullopt) {
    reply.set_carinstanceid(role->battleCarId);
  }
  Send(2207, reply);
}

}  // namespace server
