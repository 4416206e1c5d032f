// Delayed calls by name, routines, resources, scenes and preferences.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Threads.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Render.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// Drives the engine by hand, a frame of chosen length at a time, and checks on which frame delayed
// calls, routines, asynchronous loads and destruction take effect. The helper behaviours and
// coroutines mostly record Engine::FrameCount(), so an expected list such as begin@1, next@2 pins
// both order and timing. Files come from a temporary folder set as the package root, and the
// fixture resets the engine around each test, so frame numbers start from zero. Other tests feed
// in damaged or odd files and expect the usable rest to survive.
struct Caller : Behaviour {
  std::vector<std::string> log;
  Caller() {
    RegisterMethod("Ping", [this] { log.push_back("ping@" + std::to_string(Engine::FrameCount())); });
    RegisterMethodWithArg("Echo", [this](const std::any& a) { log.push_back(std::any_cast<std::string>(a)); });
  }
};

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // The cache outlives a single test, so an asset loaded earlier under the same path could
    // otherwise answer for this folder's file.
    Resources::ClearCache();
    Package::SetRoot(dir.Path());
    RegisterRenderKinds();
  }
  // Runs before dir is destroyed, so preferences that the reset still writes out find their
  // folder.
  void TearDown() override { Engine::Reset(); }
  TempDir dir;
};

// Goes through three kinds of wait: for a frame, for a time and for the end of a frame. The list
// is held by pointer across them, so it must outlive the routine.
Routine Steps(std::vector<std::string>* out) {
  out->push_back("begin@" + std::to_string(Engine::FrameCount()));
  co_await NextFrame{};
  out->push_back("next@" + std::to_string(Engine::FrameCount()));
  co_await WaitForSeconds{0.5f};
  out->push_back("seconds@" + std::to_string(Engine::FrameCount()));
  co_await WaitForEndOfFrame{};
  out->push_back("eof@" + std::to_string(Engine::FrameCount()));
}

}  // namespace

TEST_F(LoopTest, DelayedCallsByNameOnScaledAndUnscaledTime) {
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  c->InvokeByName("Ping", 1.0f);
  EXPECT_TRUE(c->IsInvokingByName("Ping"));
  // Zero scale stops the clock of the first call: 20 frames of 0.1 s make 2 s of real time, past
  // its 1 s delay, yet it stays queued. The unscaled call queued next fires within its own 10
  // frames, which leaves the scaled one for the cancel to remove.
  Engine::SetTimeScale(0.0f);
  Engine::Frames(20, 0.1f);
  EXPECT_TRUE(c->log.empty());  // game time stands still
  c->InvokeByName("Ping", 1.0f, TimeKind::Unscaled);
  Engine::Frames(10, 0.1f);
  ASSERT_EQ(c->log.size(), 1u);
  Engine::SetTimeScale(1.0f);
  c->CancelInvokeByName("Ping");
  EXPECT_FALSE(c->IsInvokingByName("Ping"));
  Engine::Frames(20, 0.1f);
  EXPECT_EQ(c->log.size(), 1u);
  // Calling by name on every behaviour of an object; no error when none has it.
  LogCapture cap;
  // Echo casts its argument to exactly std::string; a bare literal would arrive as const char* and
  // make the any_cast throw.
  c->gameObject()->SendMessage("Echo", std::string("hi"));
  c->gameObject()->SendMessage("Nobody");
  EXPECT_EQ(c->log.back(), "hi");
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 0u);
}

TEST_F(LoopTest, RoutinesResumeOnLaterFramesAndEndWithTheirObject) {
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  std::vector<std::string> out;
  Engine::Frame(0.1f);  // frame 1
  // StartRoutine runs the body up to its first wait before it returns, hence begin@1.
  RoutineHandle h = c->StartRoutine(Steps(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"begin@1"}));
  Engine::Frames(7, 0.1f);
  // The 0.5 s wait begins in frame 2 and takes five frames of 0.1 s, so it ends in frame 7; the
  // end-of-frame wait then finishes within that same frame.
  EXPECT_EQ(out, (std::vector<std::string>{"begin@1", "next@2", "seconds@7", "eof@7"}));
  EXPECT_TRUE(h.IsDone());

  std::vector<std::string> cut;
  RoutineHandle h2 = c->StartRoutine(Steps(&cut));
  // Deactivating the object ends the routine for good at its first wait: only the begin entry is
  // there and the handle reads as done.
  c->gameObject()->SetActive(false);
  Engine::Frames(3, 0.1f);
  EXPECT_EQ(cut.size(), 1u);
  EXPECT_TRUE(h2.IsDone());
}

TEST_F(LoopTest, WorkerPoolRunsWorkAndAsyncCompletion) {
  std::atomic<int> sum{0};
  WorkerPool pool(2);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(pool.QueueWork([&sum, i] { sum += i; }));
  pool.WaitIdle();
  EXPECT_EQ(sum.load(), 55);
  std::atomic<bool> completed{false};
  auto r = BeginInvoke<int>([] { return 42; }, [&](AsyncResult<int>&) { completed = true; });
  EXPECT_EQ(r->End(), 42);
  // End() hands over the result, but the completion callback may still be due. It writes to a
  // local by reference, so the pool must be idle before the flag is read or goes out of scope.
  WorkerPool::Shared().WaitIdle();
  EXPECT_TRUE(completed.load());
}

TEST_F(LoopTest, ResourcePathsStayInsideTheResourcesFolder) {
  dir.Write("resources/Audio/click.json", R"({"type":"audio","length":0.25})");
  // This file exists and is well formed, so the nulls for its paths below come from refusing the
  // path, not from a missing file. From the resources folder, ../secret leads to it, and so does
  // Audio/../../secret: up from Audio, then up from resources.
  dir.Write("secret.json", R"({"type":"text","text":"outside"})");
  auto clip = Resources::Load<AudioClip>("Audio/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
  EXPECT_EQ(Resources::Load<Material>("Audio/click"), nullptr);  // another type
  EXPECT_EQ(Resources::Load("../secret"), nullptr);
  EXPECT_EQ(Resources::Load("Audio/../../secret"), nullptr);
  EXPECT_EQ(Resources::Load((dir.Path() / "secret").string()), nullptr);
  EXPECT_FALSE(Package::ReadFile("../outside").has_value());

  // Even an asset that was loaded a moment ago is delivered on a frame, not inside the call.
  auto req = Resources::LoadAsync("Audio/click");
  EXPECT_FALSE(req->IsDone());
  Engine::Frame(0.02f);
  EXPECT_TRUE(req->IsDone());
  EXPECT_NE(req->GetAsset(), nullptr);
}

TEST_F(LoopTest, PackageFilesReadBackByteForByte) {
  std::string bytes(70000, '\0');  // more than one read buffer of any stream
  // 131 is odd, so each run of 256 bytes holds every byte value once (0, 131, 6, 137 and so on),
  // with zero bytes and line ends among them, which a text-mode read could alter.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) % 256);
  dir.Write("Pulsek/table.pulsek", bytes);
  dir.Write("Pulsek/empty.pulsek", "");
  EXPECT_EQ(Package::ReadFile("Pulsek/table.pulsek"), bytes);
  // An empty file gives an empty string while a folder or a missing file gives no value, so
  // callers can tell them apart.
  EXPECT_EQ(Package::ReadFile("Pulsek/empty.pulsek"), std::string());
  EXPECT_FALSE(Package::ReadFile("Pulsek").has_value());  // a folder
  EXPECT_FALSE(Package::ReadFile("Pulsek/missing.pulsek").has_value());
}

TEST_F(LoopTest, InstantiatedTemplateUnderAMovedParentKeepsItsWorldPlacement) {
  dir.Write("resources/Fx/Spark.json", R"({"type":"template","root":{
      "name":"Spark","position":[1,2,3],"rotation":[0,90,0],
      "components":[{"kind":"ParticleSystem","duration":2}],
      "children":[{"name":"Glow","position":[0,0,1],"active":false}]}})");
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  auto tmpl = Resources::Load<TemplateAsset>("Fx/Spark");
  ASSERT_NE(tmpl, nullptr);
  // The template's placement is taken as a world placement, so the clone's local values have to
  // undo the parent's: a yaw of 90 - 45 = 45 degrees and a scale of 1 / 2 = 0.5.
  GameObject* clone = Resources::Instantiate(*tmpl, parent);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Name(), "Spark(Clone)");
  EXPECT_EQ(clone->Parent(), parent);
  Vector3 p = clone->transform().Position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_NEAR(clone->transform().EulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(clone->transform().LossyScale().x, 1, 1e-4);
  ASSERT_NE(clone->GetComponent<ParticleSystem>(), nullptr);
  EXPECT_FLOAT_EQ(clone->GetComponent<ParticleSystem>()->duration, 2.0f);
  EXPECT_FALSE(clone->Find("Glow")->ActiveSelf());
  // Each instance is a copy.
  GameObject* second = Resources::Instantiate(*tmpl);
  second->GetComponent<ParticleSystem>()->duration = 5;
  EXPECT_FLOAT_EQ(clone->GetComponent<ParticleSystem>()->duration, 2.0f);
}

namespace {
struct Keeper : Behaviour {
  int loads = 0;
};
}  // namespace

TEST_F(LoopTest, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
  dir.Write("scenes/Second.json", R"({"objects":[{"name":"Cam","components":[{"kind":"Camera"}]}]})");
  GameObject* keep = GameObject::Create("Keeper");
  keep->AddComponent<Keeper>();
  keep->MarkPersistent();
  // The handle turns false once its object is destroyed, where a raw pointer would dangle.
  Handle<GameObject> gone(GameObject::Create("Temporary"));
  // Puts a full second on the scene clock, so that the zero read after the load shows a restart.
  Engine::Frames(10, 0.1f);
  EXPECT_NEAR(Engine::TimeSinceSceneLoad(), 1.0f, 1e-5);
  bool loaded = false;
  auto req = SceneManager::LoadSceneAsync("Second", [&] { loaded = true; });
  Engine::Frame(0.1f);
  EXPECT_FALSE(loaded);  // on a later frame
  Engine::Frame(0.1f);
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(req->Succeeded());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  EXPECT_FALSE(gone);
  EXPECT_EQ(World::FindByName("Keeper"), keep);
  EXPECT_NE(World::FindByName("Cam"), nullptr);
  EXPECT_NEAR(Engine::TimeSinceSceneLoad(), 0.0f, 1e-6);

  LogCapture cap;
  auto missing = SceneManager::LoadSceneAsync("Nowhere");
  Engine::Frames(2, 0.1f);
  // IsDone() is true for a failed load too; only Succeeded() tells the outcome.
  EXPECT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_TRUE(cap.Contains("Nowhere"));
  EXPECT_EQ(World::FindByName("Keeper"), keep);
}

TEST_F(LoopTest, PreferencesPersistAcrossProcesses) {
  Persistent::SetFolder(dir.Path() / "persistent");
  Preferences::Reload();
  Preferences::SetString("PlayerName", "rosa");
  Preferences::SetInt("IsOutPutBattleHpChange", -1);
  Preferences::SetFloat("Volume", 0.5f);
  Preferences::Save();
  Preferences::Reload();  // as a new process: read back from the file
  EXPECT_EQ(Preferences::GetString("PlayerName"), "rosa");
  EXPECT_EQ(Preferences::GetInt("IsOutPutBattleHpChange"), -1);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.5f);
  EXPECT_EQ(Preferences::GetInt("Missing", 7), 7);
  // A damaged file is reported and ignored.
  dir.Write("persistent/prefs.json", "{not json");
  Preferences::Reload();
  // A capture begun after Reload() still gets the report, because the file is read at the first
  // access, here GetString().
  LogCapture cap;
  EXPECT_EQ(Preferences::GetString("PlayerName"), "");
  EXPECT_TRUE(cap.Contains("Preferences"));
  Preferences::Reload();
}

namespace {
// Re-arms itself from inside its own delayed call, as a heartbeat does.
struct Rearmer : Behaviour {
  std::vector<std::int64_t> frames;
  float delay = 0;
  Rearmer() {
    // The cap of 50 lets a broken queue fail the test instead of hanging it: with zero delay,
    // running the re-armed call in the same pass would never end.
    RegisterMethod("Beat", [this] {
      frames.push_back(Engine::FrameCount());
      if (frames.size() < 50) InvokeByName("Beat", delay);
    });
    RegisterMethod("Drop", [this] { CancelInvokeByName("Late"); });
    // The minus sign keeps a Late that ran by mistake apart from a Beat.
    RegisterMethod("Late", [this] { frames.push_back(-Engine::FrameCount()); });
  }
};
}  // namespace

TEST_F(LoopTest, ADelayedCallQueuedByADelayedCallWaitsForTheNextFrame) {
  auto* r = GameObject::Create("R")->AddComponent<Rearmer>();
  r->InvokeByName("Beat", 0.0f);
  Engine::Frames(3, 0.1f);
  // One beat a frame; a queue that ran new calls in the same pass would give a row of ones
  // instead.
  EXPECT_EQ(r->frames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(LoopTest, CancellingFromADelayedCallSkipsNoOtherDueCall) {
  auto* r = GameObject::Create("R")->AddComponent<Rearmer>();
  auto* other = GameObject::Create("O")->AddComponent<Rearmer>();
  // The calls queue up as Beat (5 s), Late, other's Drop, r's Drop, Beat (0 s). Drop cancels only
  // its own object's Late, so other's removes nothing, and r's takes out the second entry while
  // the fourth is running. The last Beat then moves from fifth place to fourth, and a loop that
  // simply stepped on to the fifth would miss it.
  other->InvokeByName("Beat", 5.0f);  // not due: stays in front of the others
  r->InvokeByName("Late", 5.0f);      // cancelled below
  other->InvokeByName("Drop", 0.0f);  // cancels r's "Late": nothing of other's
  r->InvokeByName("Drop", 0.0f);      // cancels r's "Late", which sits before the next one
  // Keeps the re-armed Beat out of this frame, so the list checked below holds exactly one entry.
  other->delay = 1.0f;
  other->InvokeByName("Beat", 0.0f);  // due in the same pass, behind both
  Engine::Frame(0.1f);
  EXPECT_EQ(other->frames, (std::vector<std::int64_t>{1}));
  EXPECT_FALSE(r->IsInvokingByName("Late"));
}

namespace {
Routine Child(std::vector<std::string>* out) {
  out->push_back("child@" + std::to_string(Engine::FrameCount()));
  co_await NextFrame{};
  out->push_back("child-next@" + std::to_string(Engine::FrameCount()));
}
// After its first wait, starts further routines on its owner (the engine's list grows while it runs).
Routine Parent(Behaviour* owner, std::vector<std::string>* out) {
  co_await NextFrame{};
  // Each child runs to its first wait inside StartRoutine, so the four child entries come before
  // the parent's own in frame 1, and the children resume in frame 2.
  for (int i = 0; i < 4; ++i) owner->StartRoutine(Child(out));
  out->push_back("parent@" + std::to_string(Engine::FrameCount()));
}
// Stops its owner's routines, itself included, while it runs.
Routine StopsItself(Behaviour* owner, std::vector<std::string>* out) {
  co_await NextFrame{};
  // Stopping does not cut off the body that is running: it goes on to its next co_await and is not
  // resumed after that.
  owner->StopAllRoutines();
  out->push_back("stopped@" + std::to_string(Engine::FrameCount()));
  co_await NextFrame{};
  out->push_back("never");
}
struct RoutineStarter : Behaviour {
  std::vector<std::string> out;
  bool startOnFrame = false;
  void OnFrame() override {
    if (!startOnFrame) return;
    // Cleared so that one request starts one routine, not one per frame.
    startOnFrame = false;
    StartRoutine(Child(&out));
  }
};
}  // namespace

TEST_F(LoopTest, RoutinesStartedOrStoppedByARunningRoutine) {
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  std::vector<std::string> out;
  RoutineHandle parent = c->StartRoutine(Parent(c, &out));
  Engine::Frames(2, 0.1f);
  EXPECT_TRUE(parent.IsDone());
  EXPECT_EQ(std::count(out.begin(), out.end(), "child@1"), 4);
  EXPECT_EQ(std::count(out.begin(), out.end(), "child-next@2"), 4);
  EXPECT_EQ(std::count(out.begin(), out.end(), "parent@1"), 1);

  std::vector<std::string> stopped;
  RoutineHandle s = c->StartRoutine(StopsItself(c, &stopped));
  Engine::Frames(3, 0.1f);
  EXPECT_TRUE(s.IsDone());
  EXPECT_EQ(stopped, (std::vector<std::string>{"stopped@3"}));  // ends at its next wait
}

TEST_F(LoopTest, ARoutineStartedDuringAFrameWaitsForTheNextOne) {
  auto* s = GameObject::Create("S")->AddComponent<RoutineStarter>();
  Engine::Frame(0.1f);
  // OnFrame now starts the child in frame 2. Its NextFrame wait must not be met by the rest of
  // that same frame, so it resumes in frame 3.
  s->startOnFrame = true;
  Engine::Frames(2, 0.1f);
  EXPECT_EQ(s->out, (std::vector<std::string>{"child@2", "child-next@3"}));
}

TEST_F(LoopTest, DescriptorsWithFieldsOfTheWrongKindAreLoggedNotFatal) {
  dir.Write("resources/Bad/Panel.json", R"({"type":"template","root":{"name":5,"layer":"x",
      "components":[{"kind":3},{"kind":"Camera","fieldOfView":"wide","near":0.5},{"kind":"ParticleSystem","duration":4}],
      "children":[{"name":[1],"active":"no"},7]}})");
  dir.Write("resources/Bad/Clip.json", R"({"type":"audio","name":7,"length":"long"})");
  dir.Write("resources/Bad/Mat.json", R"({"type":"material","shader":1,"color":[1,0,0]})");
  dir.Write("resources/Bad/Words.json", R"({"type":"text","text":["a"]})");
  // The object with a bad name and kind comes first, so finding Fine shows that the load carried
  // on past it.
  dir.Write("scenes/Odd.json", R"({"objects":[{"name":false,"components":[{"kind":{}}]},{"name":"Fine"}]})");
  LogCapture cap;
  auto tmpl = Resources::Load<TemplateAsset>("Bad/Panel");
  ASSERT_NE(tmpl, nullptr);
  GameObject* g = Resources::Instantiate(*tmpl);
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g->GetComponent<ParticleSystem>(), nullptr);  // the good parts are kept
  ASSERT_NE(g->GetComponent<Camera>(), nullptr);
  // The unusable text leaves the field at 60, while the valid near value beside it is still
  // applied.
  EXPECT_FLOAT_EQ(g->GetComponent<Camera>()->fieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(g->GetComponent<Camera>()->nearClip, 0.5f);
  // The child with the bad name and active flag is kept; the bare 7 is not an object and gives no
  // child.
  EXPECT_EQ(g->transform().ChildCount(), 1);
  EXPECT_TRUE(cap.Contains("unknown component kind"));
  auto clip = Resources::Load<AudioClip>("Bad/Clip");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Length(), 0.0f);
  auto mat = Resources::Load<Material>("Bad/Mat");
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->shader, "");
  // Three numbers are enough for a colour; alpha is then 1.
  EXPECT_EQ(mat->color, Color(1, 0, 0, 1));
  EXPECT_EQ(Resources::Load<TextAsset>("Bad/Words")->Text(), "");
  EXPECT_TRUE(SceneManager::LoadScene("Odd"));
  EXPECT_NE(World::FindByName("Fine"), nullptr);
  EXPECT_EQ(AssetBundle::LoadFromMemory(R"({"type":5,"name":"b","assets":{}})", "mem"), nullptr);
  // A wrong type on the bundle itself refuses the whole bundle, as above; a wrong type on one
  // asset refuses only that asset.
  auto bundle = AssetBundle::LoadFromMemory(R"({"type":"assetbundle","name":"b","assets":{"m":{"type":2}}})", "mem");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->LoadManifest("m"), nullptr);
  // Loading went on normally afterwards: an added behaviour wakes inside the add.
  struct Woken : Behaviour {
    bool woke = false;
    void OnWake() override { woke = true; }
  };
  // No frame runs here, so OnWake must have been called within AddComponent.
  EXPECT_TRUE(GameObject::Create("After")->AddComponent<Woken>()->woke);
}

TEST_F(LoopTest, ATemplateThatNestsItselfIsRefused) {
  dir.Write("resources/Loop.json", R"({"type":"template","root":{"name":"Loop",
      "children":[{"template":"Loop"},{"template":"Loop"}]}})");
  LogCapture cap;
  auto tmpl = Resources::Load<TemplateAsset>("Loop");
  ASSERT_NE(tmpl, nullptr);
  // Loading the template succeeds; the nesting is caught while building. Each of the two children
  // would need a further Loop with two more, without end, so both are left out with one error each
  // and the root stays.
  GameObject* g = Resources::Instantiate(*tmpl);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->transform().ChildCount(), 0);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Resources: template Loop nests itself in Loop"), 2u);
}

TEST_F(LoopTest, PreferencesSaveTextThatIsNotUtf8AndFollowThePersistentFolder) {
  Persistent::SetFolder(dir.Path() / "first");
  Preferences::Reload();
  // The byte 0xFF never occurs in valid UTF-8. The Level stored beside it shows that one bad
  // string does not cost the other values.
  Preferences::SetString("PlayerName", std::string("ro\xff" "sa"));  // a name cut inside a character
  Preferences::SetInt("Level", 3);
  LogCapture cap;
  Preferences::Save();
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Level"), 3);
  // One bad byte becomes the three bytes of U+FFFD, so the five-byte name comes back with seven.
  EXPECT_EQ(Preferences::GetString("PlayerName"), "ro\xef\xbf\xbdsa");  // the bad byte became U+FFFD
  // Another persistent folder is another store.
  Persistent::SetFolder(dir.Path() / "second");
  // There is no Reload() after the folder change: the next access has to notice the new folder by
  // itself, and must not carry the first folder's values over.
  EXPECT_FALSE(Preferences::HasKey("Level"));
  Preferences::SetInt("Level", 9);
  Preferences::Save();
  Persistent::SetFolder(dir.Path() / "first");
  EXPECT_EQ(Preferences::GetInt("Level"), 3);
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 0u);
  Preferences::Reload();
}

namespace {
Routine WaitsOnAFailingTest(bool* after) {
  // The return type is spelled out because a body that only throws would be deduced as void, which
  // is no condition.
  co_await WaitUntil{[]() -> bool { throw std::runtime_error("no answer"); }};
  *after = true;
}
}  // namespace

TEST_F(LoopTest, AFailingWaitConditionEndsItsRoutineAndTheFrameGoesOn) {
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  Handle<GameObject> doomed(GameObject::Create("Doomed"));
  bool after = false;
  RoutineHandle h = c->StartRoutine(WaitsOnAFailingTest(&after));
  // Destruction is finished at the end of the frame, so this object shows whether the frame got
  // that far after the routine's failure.
  GameObject::Destroy(doomed.Get());
  LogCapture cap;
  EXPECT_NO_THROW(Engine::Frame(0.1f));
  EXPECT_FALSE(doomed);  // the end-of-frame work still ran
  EXPECT_TRUE(h.IsDone());
  EXPECT_FALSE(after);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Routine failed: no answer"), 1u);
  Engine::Frame(0.1f);
  // Still one error after a second frame: the failed condition is not tried again.
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 1u);
}

namespace {
Routine StoppedByItsOwnCondition(Behaviour* owner, bool* after) {
  // The condition is held by the waiting routine, so freeing that routine at once inside
  // StopAllRoutines() would take the captured pointers away before the return line reads them.
  co_await WaitUntil{[owner, after] {
    owner->StopAllRoutines();
    return !*after;  // still reads what it holds
  }};
  *after = true;
}
}  // namespace

TEST_F(LoopTest, AWaitConditionThatStopsItsOwnRoutineEndsIt) {
  auto* c = GameObject::Create("C")->AddComponent<Caller>();
  bool after = false;
  RoutineHandle h = c->StartRoutine(StoppedByItsOwnCondition(c, &after));
  Engine::Frames(2, 0.1f);
  EXPECT_TRUE(h.IsDone());
  // The condition returned true, since the flag was still false, but the stop wins over a wait
  // that has been met.
  EXPECT_FALSE(after);
}

TEST_F(LoopTest, UnsavedPreferencesAreWrittenAtShutDown) {
  Persistent::SetFolder(dir.Path() / "persistent");
  Preferences::Reload();
  Preferences::SetString("PlayerName", "mira");  // set at the click, never saved explicitly
  Engine::Reset();                               // what the executable does last
  // Without this the value could come from memory and would prove nothing about the file.
  Preferences::Reload();                         // the next start
  EXPECT_EQ(Preferences::GetString("PlayerName"), "mira");
}
