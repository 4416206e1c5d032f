// The player store's goods and cars.
#include "PlayerStore.h"
#include "StoreStatement.h"

namespace server {
namespace {

// Stores a role's goods, its cars and the filled holes of each car in three tables. The goods and
// car queries each share a column list with a reader that picks columns by index, so a list and
// its reader must change together. Which part sits where is held twice: in car_holes, written by
// FillHole and EmptyHole, and in the goods row, written by SetInstall. None of these methods
// writes the other side, so both need their own call.
constexpr const char* kGoodsColumns =
    "SELECT goods_instance_id, goods_type, goods_id, goods_num, valid_time, install_car_id, install_hole_id, "
    "new_state, create_time, weapon_holes, assist_holes, wheel_holes FROM goods ";

GoodsRecord ReadGoods(const Statement& q) {
  GoodsRecord g;
  g.id = q.Int(0);
  g.goodsType = q.Int(1);
  g.goodsId = q.Int(2);
  g.goodsNum = q.Int(3);
  g.validTime = q.Int64(4);
  g.installCarId = q.Int(5);
  g.installHoleId = q.Int(6);
  g.newState = q.Int(7);
  g.createTime = q.Int64(8);
  // The three hole lists are text in the table: AddGoods joins them with JoinInts, and they are
  // split back here in the same column order.
  g.holes.weapon = SplitInts(q.Text(9));
  g.holes.assist = SplitInts(q.Text(10));
  g.holes.wheel = SplitInts(q.Text(11));
  return g;
}

// The trailing space lets callers append their WHERE clause directly.
constexpr const char* kCarColumns = "SELECT car_instance_id, car_name, car_grid, body_goods_id FROM cars ";

CarRecord ReadCar(const Statement& q) {
  CarRecord c;
  c.carInstanceId = q.Int(0);
  c.name = q.Text(1);
  c.grid = q.Int(2);
  c.bodyGoodsId = q.Int(3);
  return c;
}

// The holes of the car that hold a part.
void ReadHoles(StatementCache& statements, CarRecord& car) {
  // There is no role check here, because Cars and Car have already selected the car by its role.
  Statement q(statements,
              "SELECT kind, hole_id, goods_instance_id, angle FROM car_holes WHERE car_instance_id = ?1 "
              "ORDER BY kind, hole_id");
  q.Bind(1, car.carInstanceId);
  while (q.Row()) car.filled.push_back({q.Int(0), q.Int(1), q.Int(2), q.Int(3)});
}

}  // namespace

std::vector<GoodsRecord> PlayerStore::Goods(int roleId) {
  Statement q(*statements, std::string(kGoodsColumns) + "WHERE role_id = ?1 ORDER BY goods_instance_id");
  q.Bind(1, roleId);
  std::vector<GoodsRecord> goods;
  while (q.Row()) goods.push_back(ReadGoods(q));
  return goods;
}

std::optional<GoodsRecord> PlayerStore::GoodsOf(int roleId, int goodsId) {
  Statement q(*statements, std::string(kGoodsColumns) + "WHERE role_id = ?1 AND goods_instance_id = ?2");
  q.Bind(1, roleId).Bind(2, goodsId);
  // A goods id that does not exist and one that belongs to another role look the same to the
  // caller.
  if (!q.Row()) return std::nullopt;
  return ReadGoods(q);
}

std::optional<int> PlayerStore::AddGoods(int roleId, int goodsType, int templateId, const BodyHoles& holes,
                                         int newState, std::int64_t nowMs) {
  // One row is one piece, so goods_num starts at a literal 1. The valid time and install columns
  // are left out and take the table's defaults.
  Statement insert(*statements,
                   "INSERT INTO goods(role_id, goods_type, goods_id, goods_num, new_state, create_time, weapon_holes, "
                   "assist_holes, wheel_holes) VALUES(?1, ?2, ?3, 1, ?4, ?5, ?6, ?7, ?8)");
  insert.Bind(1, roleId).Bind(2, goodsType).Bind(3, templateId).Bind(4, newState).Bind(5, nowMs);
  insert.Bind(6, JoinInts(holes.weapon)).Bind(7, JoinInts(holes.assist)).Bind(8, JoinInts(holes.wheel));
  return Inserted(insert.Run());
}

bool PlayerStore::SetInstall(int roleId, int goodsId, int carId, int holeId) {
  Statement up(*statements,
               "UPDATE goods SET install_car_id = ?1, install_hole_id = ?2 WHERE goods_instance_id = ?3 AND role_id = ?4");
  up.Bind(1, carId).Bind(2, holeId).Bind(3, goodsId).Bind(4, roleId);
  return up.RunOne();
}

bool PlayerStore::SetSeen(int roleId, int goodsId) {
  // Zero means seen; GiveItems adds its goods with 1.
  Statement up(*statements, "UPDATE goods SET new_state = 0 WHERE goods_instance_id = ?1 AND role_id = ?2");
  up.Bind(1, goodsId).Bind(2, roleId);
  return up.RunOne();
}

bool PlayerStore::SetGoodsNum(int roleId, int goodsId, int goodsNum) {
  Statement up(*statements, "UPDATE goods SET goods_num = ?1 WHERE goods_instance_id = ?2 AND role_id = ?3");
  up.Bind(1, goodsNum).Bind(2, goodsId).Bind(3, roleId);
  return up.RunOne();
}

bool PlayerStore::DeleteGoods(int roleId, int goodsId) {
  // This statement names the goods table alone; a car's hole is emptied through EmptyHole.
  Statement del(*statements, "DELETE FROM goods WHERE goods_instance_id = ?1 AND role_id = ?2");
  del.Bind(1, goodsId).Bind(2, roleId);
  return del.RunOne();
}

std::vector<CarRecord> PlayerStore::Cars(int roleId) {
  std::vector<CarRecord> cars;
  {
    // The inner scope ends the car query before ReadHoles makes its own statement, so the two are
    // never open together. Ordering by grid and then by id keeps the order stable when two cars
    // share a grid.
    Statement q(*statements, std::string(kCarColumns) + "WHERE role_id = ?1 ORDER BY car_grid, car_instance_id");
    q.Bind(1, roleId);
    while (q.Row()) cars.push_back(ReadCar(q));
  }
  for (CarRecord& car : cars) ReadHoles(*statements, car);
  return cars;
}

std::optional<CarRecord> PlayerStore::Car(int roleId, int carId) {
  std::optional<CarRecord> car;
  {
    Statement q(*statements, std::string(kCarColumns) + "WHERE car_instance_id = ?1 AND role_id = ?2");
    q.Bind(1, carId).Bind(2, roleId);
    // Leaving here also guarantees that car holds a value when it is dereferenced below.
    if (!q.Row()) return std::nullopt;
    car = ReadCar(q);
  }
  ReadHoles(*statements, *car);
  return car;
}

std::optional<int> PlayerStore::AddCar(int roleId, const std::string& name, int grid, int bodyGoodsId) {
  // A new car starts with no hole rows; parts come later through FillHole.
  Statement car(*statements, "INSERT INTO cars(role_id, car_name, car_grid, body_goods_id) VALUES(?1, ?2, ?3, ?4)");
  car.Bind(1, roleId).Bind(2, name).Bind(3, grid).Bind(4, bodyGoodsId);
  return Inserted(car.Run());
}

bool PlayerStore::RenameCar(int roleId, int carId, const std::string& name) {
  Statement up(*statements, "UPDATE cars SET car_name = ?1 WHERE car_instance_id = ?2 AND role_id = ?3");
  up.Bind(1, name).Bind(2, carId).Bind(3, roleId);
  return up.RunOne();
}

bool PlayerStore::SetCarBody(int roleId, int carId, int bodyGoodsId) {
  Statement up(*statements, "UPDATE cars SET body_goods_id = ?1 WHERE car_instance_id = ?2 AND role_id = ?3");
  up.Bind(1, bodyGoodsId).Bind(2, carId).Bind(3, roleId);
  return up.RunOne();
}

bool PlayerStore::FillHole(int roleId, int carId, const CarHole& hole) {
  // The SELECT yields one row if the role owns the car and none otherwise, so a foreign car id
  // inserts nothing. OR REPLACE lets the new row take the place of one that collides with it on a
  // unique key, instead of failing.
  Statement up(*statements,
               "INSERT OR REPLACE INTO car_holes(car_instance_id, kind, hole_id, goods_instance_id, angle) "
               "SELECT ?1, ?2, ?3, ?4, ?5 WHERE EXISTS(SELECT 1 FROM cars WHERE car_instance_id = ?1 AND role_id = ?6)");
  up.Bind(1, carId).Bind(2, hole.kind).Bind(3, hole.holeId).Bind(4, hole.goodsInstanceId).Bind(5, hole.angle);
  up.Bind(6, roleId);
  return up.RunOne();
}

bool PlayerStore::EmptyHole(int roleId, int carId, int kind, int holeId) {
  // The hole is addressed by car, kind and number, none of which names a role, so ownership is
  // checked through the cars table.
  Statement del(*statements,
                "DELETE FROM car_holes WHERE car_instance_id = ?1 AND kind = ?2 AND hole_id = ?3 AND EXISTS(SELECT 1 "
                "FROM cars WHERE car_instance_id = ?1 AND role_id = ?4)");
  del.Bind(1, carId).Bind(2, kind).Bind(3, holeId).Bind(4, roleId);
  return del.RunOne();
}

}  // namespace server
