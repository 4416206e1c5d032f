// Anchors for the screen sizes, the scroll relay and the empty graphic, and the
// behaviour utilities: geometry, point scaling, routines, threads, loading,
// tween groups and combinations.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "UiFrameworkTest.h"
#include "engine/render/Render.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/PermutationAndCombination.h"
#include "framework/tween/ZmTweenScale.h"
#include "framework/ui/LayoutInputUtils.h"

using engine::Engine;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Checks fixed inputs against expected results for the screen anchors, the scroll relay, the
// ZmBehaviour helpers, tween groups and combinations. Util is the probe component for the instance
// helpers: its ZmUpdate passes the frame on to onUpdate, and Mark and Number append to log, so
// delayed calls can be compared by order and frame. The screen tests set the device size before
// they create an object, because ratios are read once and then kept. Delayed calls advance with
// Engine::Frame or Run, while worker threads run on their own and must be joined or waited for
// before their results are read.
class Util : public ZmBehaviour {
 public:
  std::vector<std::string> log;
  std::function<void()> onUpdate;
  void ZmUpdate() override {
    if (onUpdate) onUpdate();
  }
  void Mark() { log.push_back("mark@" + std::to_string(Engine::FrameCount())); }
  void Number(int v) { log.push_back("n" + std::to_string(v)); }
};

// The length of the difference must stay below eps, which lets the rounding of rotations and curve
// weights pass where == could fail.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) { return (a - b).Magnitude() < eps; }

class AnchorsUtilsTest : public UiFrameworkTest {};

}  // namespace

TEST_F(AnchorsUtilsTest, AutoAnchorFitsTheScreenShapeAndTheNotchOfTwoModels) {
  struct Case {
    int w, h;
    const char* model;
    bool small;
    float inset;  // of each side of "Anchor"
  };
  // Shape and model are judged apart. 1024 / 768 = 1.33 is below 1136 / 640 = 1.775 and counts as
  // small, while 2160 / 1080 = 2 does not. The inset of 44 follows the model: the same 2436 x 1125
  // gives 0 with iPhone9,1.
  const Case cases[] = {
      {1136, 640, "headless", false, 0},    {1024, 768, "headless", true, 0},  {2436, 1125, "iPhone10,3", false, 44},
      {2436, 1125, "iPhone10,6", false, 44}, {2436, 1125, "iPhone9,1", false, 0}, {2160, 1080, "headless", false, 0},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    // Size and model must be set before the load. The checks below follow with no frame in
    // between, so the anchor has to do its work while the panel is being created.
    engine::Device::SetScreenSize(c.w, c.h);
    engine::Device::SetModel(c.model);
    GameObject* panel = ZmBehaviour::DynamicLoadObject("Panels/NotchPanel", nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UIAutoAnchor::IsSmallThan1136_640(), c.small) << c.w << "x" << c.h;
    // 0 makes the canvas scale by width and 1 by height, so a small screen keeps the full design
    // width and a wider one the full design height.
    EXPECT_EQ(panel->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.small ? 0.0f : 1.0f);
    auto* anchor = panel->Find("Anchor")->GetComponent<engine::RectTransform>();
    // Offsets are measured from the anchor corners, so moving both sides inward takes a plus on
    // the left and a minus on the right. With an inset of 44 the width shrinks by 88.
    EXPECT_FLOAT_EQ(anchor->OffsetMin().x, c.inset) << c.model;
    EXPECT_FLOAT_EQ(anchor->OffsetMax().x, -c.inset) << c.model;
    EXPECT_NEAR(anchor->Size().x, panel->GetComponent<engine::RectTransform>()->Size().x - 2 * c.inset, 1e-3);
  }
  // A panel without "Anchor" is left alone, with an error.
  engine::LogCapture log;
  // Adding the component to an active object wakes it at once, so the error is logged inside this
  // statement and the capture has to be open before it.
  GameObject::Create("Bare")->AddComponent<UIAutoAnchor>();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "请将此脚本挂在界面_Panel上，并且包含名字为“Anchor”的子孩子"), 1u);
}

TEST_F(AnchorsUtilsTest, CameraRateFollowsTheAspectRatio) {
  struct Case {
    int w, h;
    float rate, fov;
  };
  // The rates agree with 1 + h/w - 640/1136. For 1024 x 768 that is 1 + 0.75 - 0.56338 = 1.18662,
  // and 60 x 1.18662 gives the field of view 71.197. A wider screen goes below 1: 1 + 0.5 -
  // 0.56338 = 0.93662.
  const Case cases[] = {{1136, 640, 1.0f, 60.0f}, {1024, 768, 1.1866197f, 71.197f}, {2160, 1080, 0.9366197f, 56.197f}};
  for (const Case& c : cases) {
    // The rate is kept until a reset, so without this call the second case would still see the
    // rate of the first.
    Engine::Reset();
    engine::Device::SetScreenSize(c.w, c.h);
    GameObject* go = GameObject::Create("Camera3D");
    // The object stays inactive until the camera has its 60 degrees and the anchor is attached.
    // Activation then runs the anchor on a complete object, and the scaled field of view can be
    // read without a frame.
    go->SetActive(false);
    go->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
    go->AddComponent<Camera3DAutoAnchor>();
    go->SetActive(true);
    EXPECT_NEAR(Camera3DAutoAnchor::Rate(), c.rate, 1e-5) << c.w;
    EXPECT_NEAR(go->GetComponent<engine::Camera>()->fieldOfView, c.fov, 1e-2) << c.w;
  }
  // Kept for the run: a later screen change is not seen.
  engine::Device::SetScreenSize(1136, 640);
  EXPECT_NEAR(Camera3DAutoAnchor::Rate(), 0.9366197f, 1e-5);
}

TEST_F(AnchorsUtilsTest, ScrollRelayAndTheEmptyGraphicThatStillTakesHits) {
  GameObject* root = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "List", "components": [{"kind": "RectTransform", "sizeDelta": [300, 300]}, {"kind": "EmptyGraphic"},
      {"kind": "ScrollRectListener"}]}]})");
  GameObject* list = root->Find("List");
  EXPECT_EQ(list->GetComponent<EmptyGraphic>()->color, engine::Color::Clear());
  auto* relay = list->GetComponent<ScrollRectListener>();
  std::vector<std::string> got;
  engine::Input::Drag({568, 320}, {568, 400}, 4);
  Engine::Frame(0.02f);  // no handlers yet: nothing happens
  // The entry takes the press position, not the current one. "begin 320" therefore shows that the
  // relay hands on event data that still knows where the drag began.
  relay->onBeginDragHandler = ScrollRectListener::EventDelegate::FromFunction([&](engine::PointerEventData& d) {
    got.push_back("begin " + std::to_string(static_cast<int>(d.pressPosition.y)));
  });
  relay->onDragHandler =
      ScrollRectListener::EventDelegate::FromFunction([&](engine::PointerEventData&) { got.push_back("drag"); });
  relay->onEndDragHandler =
      ScrollRectListener::EventDelegate::FromFunction([&](engine::PointerEventData&) { got.push_back("end"); });
  relay->onScrollHandler =
      ScrollRectListener::EventDelegate::FromFunction([&](engine::PointerEventData&) { got.push_back("scroll"); });
  relay->onInitializePotentialDragHandler =
      ScrollRectListener::EventDelegate::FromFunction([&](engine::PointerEventData&) { got.push_back("down"); });
  // Two steps give two "drag" entries. The gesture and the wheel are both queued here and
  // delivered within the single frame below, in the order of injection; "down" belongs to the
  // press and so comes before "begin".
  engine::Input::Drag({568, 320}, {568, 400}, 2);
  engine::Input::Scroll({568, 320}, {0, 1});
  Engine::Frame(0.02f);
  EXPECT_EQ(got, (std::vector<std::string>{"down", "begin 320", "drag", "drag", "end", "scroll"}));
}

TEST_F(AnchorsUtilsTest, GeometryCurvesParsingAndFloatTolerance) {
  EXPECT_FALSE(ZmBehaviour::FloatEqual(1.0f, 1.0001f));
  // Together with the check above this places the tolerance between 0.00005 and about 0.0001.
  EXPECT_TRUE(ZmBehaviour::FloatEqual(1.0f, 1.00005f));
  EXPECT_TRUE(Near(ZmBehaviour::GetBezierPoint2Power({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0.5f), {0.75f, 0, 0.25f}));
  // The control point (5, 5, 5) lies far off the curve's ends, so any weight left on it at t = 0
  // or t = 1 would show.
  EXPECT_TRUE(Near(ZmBehaviour::GetBezierPoint2Power({1, 0, 0}, {5, 5, 5}, {0, 0, 1}, 0.0f), {1, 0, 0}));
  EXPECT_TRUE(Near(ZmBehaviour::GetBezierPoint2Power({1, 0, 0}, {5, 5, 5}, {0, 0, 1}, 1.0f), {0, 0, 1}));
  // At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 +
  // 3/8 = 0.75.
  EXPECT_TRUE(Near(ZmBehaviour::GetBezierPoint3Power({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f), {0.5f, 0.75f, 0}));
  EXPECT_EQ(ZmBehaviour::GetVectorFromString("1,2"), Vector3::Zero());
  // Fewer than three parts give the zero vector, while parts after the third are ignored.
  EXPECT_EQ(ZmBehaviour::GetVectorFromString("1,2,3,4"), (Vector3{1, 2, 3}));

  auto* u = GameObject::Create("U")->AddComponent<Util>();
  u->transform().SetLocalPosition({0, 0, 1});
  // A positive angle about up turns forward toward right.
  EXPECT_TRUE(Near(u->GetPointRotateAxis(90, {0, 0, 0}), {1, 0, 0}));
  // The centre comes before the point: (2, 0, 0) lies one unit right of (1, 0, 0), and half a turn
  // about z takes it to the origin. With the two swapped the result would be (3, 0, 0).
  EXPECT_TRUE(Near(ZmBehaviour::GetPointRotateAxisWithPoint(180, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}), {0, 0, 0}));
  EXPECT_NEAR(u->GetAngleRotateToPoint({1, 0, 0}), 90.0f, 1e-4);
  // The angle is taken between the directions from the centre (1, 0, 0), here (1, 0, 0) and (0, 5,
  // 0), so the different distances do not matter.
  EXPECT_NEAR(ZmBehaviour::GetAngleRotateToPoint({1, 0, 0}, {2, 0, 0}, {1, 5, 0}), 90.0f, 1e-4);
  // The cross product is (0, 1, 0), the up axis, which matches the 90 degree turn from forward to
  // right above.
  EXPECT_TRUE(Near(u->GetAxisRotateToPoint({1, 0, 0}), Vector3::Cross({0, 0, 1}, {1, 0, 0})));

  // Setters change one part and keep the rest; a destroyed transform stands for the own one.
  GameObject* other = GameObject::Create("Other");
  u->SetX(7, &other->transform());
  u->SetPosition(1, 2);
  u->SetRotateY(30);
  // Replaces the x and y set two calls earlier and leaves z at 1. The object has no parent, so its
  // global and local positions agree.
  u->SetGlobalPostion(Vector2{4, 5});
  EXPECT_EQ(other->transform().LocalPosition(), (Vector3{7, 0, 0}));
  EXPECT_TRUE(Near(u->transform().LocalPosition(), {4, 5, 1}));
  EXPECT_NEAR(u->transform().LocalEulerAngles().y, 30.0f, 1e-3);
  GameObject::Destroy(other);
  u->SetZ(9, &other->transform());
  EXPECT_NEAR(u->transform().LocalPosition().z, 9.0f, 1e-6);
}

TEST_F(AnchorsUtilsTest, ScreenPointsScaleIntoTheDesignSpace) {
  struct Case {
    int w, h;
    Vector2 in, out;
  };
  // The factor is the larger of 1136/w and 640/h. For 1920 x 1080 it is 640/1080 = 0.5926, which
  // gives x = 1137.78; for 1024 x 768 it is 1136/1024 = 1.1094, which gives y = 852.
  const Case cases[] = {{1920, 1080, {1920, 1080}, {1137.78f, 640}},
                        {1024, 768, {1024, 768}, {1136, 852}},
                        {1136, 640, {300, 200}, {300, 200}}};
  for (const Case& c : cases) {
    engine::Device::SetScreenSize(c.w, c.h);
    auto* u = GameObject::Create("U")->AddComponent<Util>();
    const Vector3 p = u->GetUnifyPoint({c.in.x, c.in.y, 9});
    EXPECT_NEAR(p.x, c.out.x, 0.01f) << c.w;
    EXPECT_NEAR(p.y, c.out.y, 0.01f) << c.w;
    EXPECT_EQ(p.z, 0.0f);
    // The ratio was read once: this object keeps it after the screen changes.
    engine::Device::SetScreenSize(c.w * 2, c.h);
    EXPECT_NEAR(u->GetUnifyPoint2(c.in).y, c.out.y, 0.01f);
  }
}

TEST_F(AnchorsUtilsTest, RoutineCallsAtTheEndOfTheFrameTimersInALaterFrame) {
  auto* u = GameObject::Create("U")->AddComponent<Util>();
  bool once = false;
  u->onUpdate = [&] {
    // Updates come with each frame, so without this guard every frame would queue another pair of
    // calls and the log would keep growing.
    if (once) return;
    once = true;
    u->log.push_back("queued@" + std::to_string(Engine::FrameCount()));
    // A delay this small still runs at the end of the same frame (mark@1), while the timer with
    // delay 0 waits for the next one (mark@2).
    u->RoutineInvoke(ZmBehaviour::VoidDelegate(u, &Util::Mark), 0.00005f);
    u->Invoke(ZmBehaviour::VoidDelegate(u, &Util::Mark), 0.0f);
  };
  Engine::Frame(0.02f);
  Engine::Frame(0.02f);
  Engine::Frame(0.02f);
  EXPECT_EQ(u->log, (std::vector<std::string>{"queued@1", "mark@1", "mark@2"}));

  // With a value, after scaled seconds; a routine whose object goes inactive first calls nothing.
  u->log.clear();
  u->RoutineInvoke<int>(ZmBehaviour::ObjectDelegateOf<int>(u, &Util::Number), 5, 0.1f);
  Run(0.2f);
  EXPECT_EQ(u->log, std::vector<std::string>{"n5"});
  u->RoutineInvoke<int>(ZmBehaviour::ObjectDelegateOf<int>(u, &Util::Number), 6, 0.1f);
  // Switching the object off drops the routine rather than pausing it: after reactivation and
  // another 0.2 s there is still no "n6".
  u->gameObject()->SetActive(false);
  Run(0.2f);
  u->gameObject()->SetActive(true);
  Run(0.2f);
  EXPECT_EQ(u->log, std::vector<std::string>{"n5"});
}

TEST_F(AnchorsUtilsTest, WorkerThreadUtilities) {
  std::atomic<int> ran{0};
  std::thread t = ZmBehaviour::AsyncThreadHandle(ZmBehaviour::VoidDelegate::FromFunction([&] { ++ran; }),
                                                 engine::ThreadPriority::BelowNormal);
  // A std::thread that is still joinable when destroyed ends the program, and the join also makes
  // sure the increment is done before the check.
  t.join();
  EXPECT_EQ(ran.load(), 1);
  // True means the pool took the work, not that it has run. The added 10 is checked at the end,
  // after the pool is idle: 1 + 10 = 11.
  EXPECT_TRUE(ZmBehaviour::AsyncThreadPoolHandle(
      ZmBehaviour::ObjectDelegate::FromFunction([&](const std::any& v) { ran += std::any_cast<int>(v); }), 10));
  std::atomic<bool> done{false};
  std::atomic<int> result{0};
  std::string state;
  EXPECT_TRUE((ZmBehaviour::AsyncIAsyncResultHandle<int, std::string>(
      ZmBehaviour::ParamsDelegateOf<int>::FromFunction(
          [](const engine::Values& v) { return *engine::ValueAt<int>(v, 0) * 2; }),
      IAsyncResultDelegate::FromFunction([&](ZmAsyncResult& r) {
        result = *r.Result<int>();
        state = *std::any_cast<std::string>(&r.AsyncState());
        // Must stay the last write. state is a plain string, and the test thread may read it only
        // after it has seen this flag.
        done = true;
      }),
      std::string("tag"), engine::Values{21})));
  // Polls for at least a second at most, so a callback that never comes makes the test fail
  // instead of hang.
  for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The work items hold references to locals of this test, so they have to finish before it
  // returns; the flag covers only the callback, not the item that adds 10.
  engine::WorkerPool::Shared().WaitIdle();
  EXPECT_TRUE(done);
  EXPECT_EQ(result.load(), 42);
  EXPECT_EQ(state, "tag");
  EXPECT_EQ(ran.load(), 11);
}

TEST_F(AnchorsUtilsTest, LoadingNamesTheInstanceAndLogsAMissingTemplate) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({100, 0, 0});
  GameObject* byPath = ZmBehaviour::DynamicLoadObject("Panels\\ClickPanel", &parent->transform());
  ASSERT_NE(byPath, nullptr);
  EXPECT_EQ(byPath->Name(), "ClickPanel");
  EXPECT_EQ(byPath->Parent(), parent);
  GameObject* unnamed = ZmBehaviour::DynamicLoadObject("Panels/NotchPanel", &parent->transform(), std::string(""), true);
  EXPECT_EQ(unnamed->Name(), "");
  EXPECT_EQ(unnamed->transform().LocalScale(), Vector3::One());

  engine::LogCapture log;
  EXPECT_EQ(ZmBehaviour::DynamicLoadObject("Panels/Nope", nullptr), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "找不到文件！Panels/Nope"), 1u);
  // By template id: the row's path (row 45 names no object: "-1"), and nothing for an unknown id.
  EXPECT_EQ(ZmBehaviour::DynamicLoadObject(45, nullptr), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "找不到文件！-1"), 1u);
  GameObject* body = ZmBehaviour::DynamicLoadObject(1, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Name(), "Body_Scout_01");
  // An unknown id must stay silent, unlike a missing path, so the total number of entries is
  // compared and not just the errors.
  const std::size_t lines = log.Entries().size();
  EXPECT_EQ(ZmBehaviour::DynamicLoadObject(987654, nullptr), nullptr);
  EXPECT_EQ(log.Entries().size(), lines);
}

TEST_F(AnchorsUtilsTest, TweenGroupsRestartRunningTweensAndSkipInactiveObjects) {
  GameObject* root = Build(R"({"name": "Root", "components": [
      {"kind": "ZmTweenScale", "tweenName": "pop", "duration": 1, "from": [0, 0, 0], "to": [1, 1, 1]}],
    "children": [
      {"name": "Hidden", "active": false, "components": [
        {"kind": "ZmTweenScale", "tweenName": "pop", "enabled": false, "duration": 1}]},
      {"name": "Other", "components": [
        {"kind": "ZmTweenScale", "tweenName": "other", "enabled": false, "duration": 1}]}]})");
  auto* pop = root->GetComponent<ZmTweenScale>();
  Run(0.5f);
  // The tween is enabled from the start and has run half of its one second, so the restart below
  // has a visible distance to go back.
  EXPECT_GT(pop->tweenFactor(), 0.4f);
  ZmBehaviour::PlayTweenGroup(root, "pop");
  EXPECT_LT(pop->tweenFactor(), 0.05f);
  EXPECT_TRUE(pop->Enabled());
  // Shares the group name "pop", so being inactive is what keeps it from being started.
  EXPECT_FALSE(root->Find("Hidden")->GetComponent<ZmTweenScale>()->Enabled());
  EXPECT_FALSE(root->Find("Other")->GetComponent<ZmTweenScale>()->Enabled());
  // The logic base plays groups the same way.
  Base::PlayTweenGroup(root, "other");
  EXPECT_TRUE(root->Find("Other")->GetComponent<ZmTweenScale>()->Enabled());
}

TEST_F(AnchorsUtilsTest, CombinationsComeByHighestIndexDescending) {
  using PC = PermutationAndCombination<char>;
  const std::vector<char> abcd{'a', 'b', 'c', 'd'};
  auto pairs = PC::GetCombination(abcd, 2);
  ASSERT_TRUE(pairs);
  // The index pairs are (2,3), (1,3), (0,3), (1,2), (0,2), (0,1): the highest index falls first,
  // then the lower one. Inside a pair the elements keep their source order.
  EXPECT_EQ(*pairs, (std::vector<std::vector<char>>{{'c', 'd'}, {'b', 'd'}, {'a', 'd'}, {'b', 'c'}, {'a', 'c'}, {'a', 'b'}}));
  EXPECT_EQ(*PC::GetCombination(abcd, 1), (std::vector<std::vector<char>>{{'d'}, {'c'}, {'b'}, {'a'}}));
  EXPECT_EQ(*PC::GetCombination(abcd, 4), (std::vector<std::vector<char>>{{'a', 'b', 'c', 'd'}}));
  // A size above the number of elements, or zero, yields a null result and not an empty list, so
  // callers have to test it before dereferencing.
  EXPECT_FALSE(PC::GetCombination(abcd, 5));
  EXPECT_FALSE(PC::GetCombination(abcd, 0));
}
