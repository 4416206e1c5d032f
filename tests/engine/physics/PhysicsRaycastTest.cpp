// Ray casts: distance order, layer masks, triggers, range, compound children.
#include "PhysicsTestUtil.h"

using namespace physics_test;

namespace {

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->gameObject()->Name());
  return out;
}

}  // namespace

TEST_F(PhysicsTest, RaysReturnHitsNearestFirstAndRespectLayersAndTriggers) {
  LayerMask::SetLayerName(8, "Plane");
  // Made far to near, so the order below comes from the distances.
  MakeBox("Far", {9, 0, 0}, {1, 1, 1});
  MakeBox("Mid", {6, 0, 0}, {1, 1, 1})->SetLayer(8);
  MakeBox("Near", {3, 0, 0}, {1, 1, 1});
  GameObject* zone = MakeBox("Zone", {4.5f, 0, 0}, {1, 1, 1});
  zone->GetComponent<Collider>()->SetTrigger(true);

  auto all = Physics::RaycastAll({0, 0, 0}, {2, 0, 0}, 20);  // the direction need not be unit length
  EXPECT_EQ(Names(all), (std::vector<std::string>{"Near", "Zone", "Mid", "Far"}));
  ASSERT_EQ(all.size(), 4u);
  EXPECT_NEAR(all[0].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(all[0].point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(all[0].normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(all[3].distance, 8.5f, 1e-4f);

  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Near", "Mid", "Far"}));
  const std::uint32_t notPlane = ~LayerMask::GetMask({"Plane"});
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 20, notPlane)),
            (std::vector<std::string>{"Near", "Zone", "Far"}));
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 5)), (std::vector<std::string>{"Near", "Zone"}));
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 5)), (std::vector<std::string>{"Near"}));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 20, LayerMask::GetMask({"Plane"})));
  EXPECT_EQ(hit.collider->gameObject()->Name(), "Mid");
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
  // A ray that starts inside a collider does not report it.
  EXPECT_EQ(Names(Physics::RaycastAll({3, 0, 0}, {1, 0, 0}, 20)), (std::vector<std::string>{"Mid", "Far"}));
  // Nothing along the ray, no direction, no length: no hit.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {1, 0, 0}, hit, 20));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit, 20));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 0));
  EXPECT_EQ(LayerMask::NameToLayer("Plane"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  LayerMask::SetLayerName(8, "");
}

TEST_F(PhysicsTest, RaysReportEachColliderOfACompoundWithItsBody) {
  GameObject* car = GameObject::Create("Car");
  car->transform().SetPosition({0, 10, 0});  // gravity moves it; the ray sees where it is now
  auto* body = car->AddComponent<Rigidbody>();
  MakeBox("Front", {0, 10, 1}, {1, 1, 1}, 0, car);
  MakeBox("Back", {0, 10, -1}, {1, 1, 1}, 0, car);
  Steps(10);
  const float y = car->transform().Position().y;
  auto hits = Physics::RaycastAll({0, y, 10}, {0, 0, -1}, 20);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Front", "Back"}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].rigidbody, body);
  EXPECT_EQ(hits[0].transform(), &car->transform());
  EXPECT_NEAR(hits[0].distance, 8.5f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 10.5f, 1e-3f);
  // A moved transform is seen at once, before the next step.
  car->transform().SetPosition({50, 0, 0});
  EXPECT_FALSE(Physics::Raycast({0, y, 10}, {0, 0, -1}, 20));
  EXPECT_TRUE(Physics::Raycast({50, 0, 10}, {0, 0, -1}, 20));
}
