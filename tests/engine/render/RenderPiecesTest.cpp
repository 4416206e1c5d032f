// Decal projectors, mesh-shadow receivers, mesh trees, renderer colours, trails,
// ropes and shield controls, loaded from the fixture templates of tests/fixtures/render.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Builds objects from resource templates on disk and checks what their render components hold,
// both straight after loading and after writes from code. Each test gets its own copy of the
// fixture tree, and Make turns a resource path into a live object there. Many checks compare
// pointers, because whether a component holds the loaded asset itself or its own copy decides how
// far a later write reaches. Tests that destroy an object apply the pending destroys themselves
// instead of running a frame.
class RenderPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // Assets are shared by path, so one loaded in an earlier test must not be handed out again
    // with that test's changes.
    Resources::ClearCache();
    // Without the recursive option, fs::copy would leave out subfolders such as Markers and
    // Materials. This overload throws on failure, so a missing fixture folder fails the test here
    // rather than later as a null asset.
    fs::copy(fs::path(VELMORAN_TEST_FIXTURES) / "render" / "resources", dir.Path() / "resources",
             fs::copy_options::recursive);
    Package::SetRoot(dir.Path());
    // Templates name their components by kind, so the kinds are registered before the first Make.
    RegisterRenderKinds();
  }
  void TearDown() override { Engine::Reset(); }

  // Gives null when the path does not load as a template. Callers that chain straight into Find
  // rely on the fixture being there.
  static GameObject* Make(const std::string& path, GameObject* parent = nullptr) {
    auto tmpl = Resources::Load<TemplateAsset>(path);
    return tmpl ? Resources::Instantiate(*tmpl, parent) : nullptr;
  }

  testing_support::TempDir dir;
};

TEST_F(RenderPiecesTest, WeaponMarkerCarriesItsProjectorAndReceiver) {
  GameObject* body = GameObject::Create("Body");
  GameObject* marker = Make("Markers/WeaponMarker", body);
  ASSERT_NE(marker, nullptr);

  auto* projector = marker->GetComponent<Projector>();
  ASSERT_NE(projector, nullptr);
  // A pointer comparison: loading the same path again has to give the very object the projector
  // holds.
  EXPECT_EQ(projector->material, Resources::Load<Material>("Materials/Marker"));  // the shared asset itself
  EXPECT_TRUE(projector->orthographic);
  EXPECT_FLOAT_EQ(projector->orthographicSize, 0.6f);
  EXPECT_FLOAT_EQ(projector->nearClip, 0.05f);
  EXPECT_FLOAT_EQ(projector->farClip, 2.0f);
  EXPECT_FLOAT_EQ(projector->aspectRatio, 1.5f);
  EXPECT_FLOAT_EQ(projector->fieldOfView, 60.0f);

  auto* receiver = marker->Find("MeshShadowReceiver01")->GetComponent<MeshShadowReceiver>();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->Target(), marker->Find("Decal"));
  ASSERT_NE(receiver->meshTree, nullptr);
  EXPECT_EQ(receiver->meshTree->MeshPath(), "Meshes/Body");

  // What the garage does with a marker: select it, point it at the body, give it the body's tree.
  projector->material = Resources::Load<Material>("Materials/Select");
  EXPECT_EQ(projector->material->color, Color(1, 0.8f, 0, 1));
  receiver->SetTarget(body);
  EXPECT_EQ(receiver->Target(), body);
  // The template had already set a tree, so the null seen next comes from this load and not from
  // an unset field.
  receiver->meshTree = Resources::Load<MeshTreeAsset>("Materials/Select");
  EXPECT_EQ(receiver->meshTree, nullptr);  // not a mesh tree

  // A target destroyed under the receiver reads as none (the receiver itself lives on).
  GameObject* shadowed = GameObject::Create("Shadowed");
  receiver->SetTarget(shadowed);
  GameObject::Destroy(shadowed);
  // Carries out the destroy queued above, so the receiver can be checked without running a frame.
  World::ApplyPendingDestroys();
  EXPECT_EQ(receiver->Target(), nullptr);
}

TEST_F(RenderPiecesTest, PathsOfAnotherKindGiveNoneAndTheTemplateLogsThem) {
  struct Case {
    const char* path;
    bool material, meshTree;
  };
  // One path per outcome: a material, a mesh tree, neither of the two, and nothing at all. The
  // last two look the same to the caller, since both loads give null.
  for (const Case& c : {Case{"Materials/Marker", true, false}, Case{"Meshes/BodyTree", false, true},
                        Case{"Meshes/Body", false, false}, Case{"Missing/Nothing", false, false}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Resources::Load<Material>(c.path) != nullptr, c.material);
    EXPECT_EQ(Resources::Load<MeshTreeAsset>(c.path) != nullptr, c.meshTree);
  }

  // Capturing starts after the table's loads, so the counts below cover the building of the
  // template and not those lookups.
  LogCapture cap;
  GameObject* g = Make("Bad/WrongKinds");
  // A bad setting costs neither the object nor its other components: all four are still there, and
  // each logs its own error once.
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetComponent<Projector>()->material, nullptr);
  EXPECT_EQ(g->GetComponent<MeshShadowReceiver>()->meshTree, nullptr);
  auto* renderer = g->GetComponent<Renderer>();
  EXPECT_EQ(renderer->sharedMaterial, nullptr);
  EXPECT_EQ(renderer->GetColor("_Color"), Color::Clear());  // the keys after the bad path are skipped
  EXPECT_EQ(g->GetComponent<TrailRenderer>()->sharedMaterial, nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Error,
                      "Resources: bad settings of Projector in Bad/WrongKinds: no material at \"Meshes/BodyTree\""),
            1u);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Resources: bad settings of MeshShadowReceiver in Bad/WrongKinds: no mesh "
                                       "tree at \"Materials/Marker\""),
            1u);
  EXPECT_EQ(
      cap.Count(LogLevel::Error, "Resources: bad settings of Renderer in Bad/WrongKinds: no material at \"Meshes/Body\""),
      1u);
  EXPECT_EQ(cap.Count(LogLevel::Error,
                      "Resources: bad settings of TrailRenderer in Bad/WrongKinds: no material at \"Missing/Nothing\""),
            1u);
}

TEST_F(RenderPiecesTest, ColourWrittenOnOneRendererStaysOnItsOwnMaterial) {
  auto asset = Resources::Load<Material>("Materials/Marker");
  // Two instances of one template, so both renderers start from the same asset and any difference
  // between them comes from writes to one.
  auto* a = Make("Markers/WheelMarker")->Find("FX_Hole_Wheel/01")->GetComponent<Renderer>();
  auto* b = Make("Markers/WheelMarker")->Find("FX_Hole_Wheel/01")->GetComponent<Renderer>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The template's colours went to each renderer's own copy, never to the asset.
  EXPECT_EQ(a->GetColor("_ChangeColorPart03"), Color(0.5f, 0.5f, 0.5f, 1));
  // Clear is what an unset colour reads as, so this shows the asset never received the key.
  EXPECT_EQ(asset->GetColor("_ChangeColorPart03"), Color::Clear());

  a->SetColor("_ChangeColorPart01", Color(1, 0, 0, 1));
  EXPECT_EQ(a->GetColor("_ChangeColorPart01"), Color(1, 0, 0, 1));
  // Only a turned red; b and the asset still read (0.2, 0.4, 0.6, 1).
  EXPECT_EQ(b->GetColor("_ChangeColorPart01"), Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(asset->GetColor("_ChangeColorPart01"), Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(a->GetColor("_ChangeColorPart02"), Color(0, 0, 1, 1));  // the rest of the copy is the asset's
  EXPECT_EQ(a->GetColor("_NoSuchColour"), Color::Clear());
  ASSERT_EQ(a->materials.size(), 1u);
  // The list and sharedMaterial must name the same object after the copy, or a write through one
  // would be missed by a reader of the other.
  EXPECT_EQ(a->materials[0], a->sharedMaterial);

  // A material set afterwards is used as loaded, and a later write copies it again.
  auto select = Resources::Load<Material>("Materials/Select");
  a->SetSharedMaterial(select);
  // Setting the shared material replaces the list's first entry too, dropping the red copy made
  // earlier.
  EXPECT_EQ(a->materials[0], select);
  EXPECT_EQ(a->GetColor("_ChangeColorPart02"), Color(1, 1, 0, 1));
  a->SetColor("_ChangeColorPart02", Color(0, 1, 0, 1));
  EXPECT_EQ(a->GetColor("_ChangeColorPart02"), Color(0, 1, 0, 1));
  // The write turned a's colour green on a fresh copy, while the loaded asset stays yellow for its
  // other users.
  EXPECT_EQ(select->GetColor("_ChangeColorPart02"), Color(1, 1, 0, 1));

  // With no material, a read falls back to clear, yet a write is still kept and can be read back.
  auto* bare = GameObject::Create("Bare")->AddComponent<Renderer>();
  EXPECT_EQ(bare->GetColor("_ChangeColorPart01"), Color::Clear());
  bare->SetColor("_ChangeColorPart01", Color(0, 0, 1, 1));
  EXPECT_EQ(bare->GetColor("_ChangeColorPart01"), Color(0, 0, 1, 1));
}

TEST_F(RenderPiecesTest, TrailRopeAndShieldKeepWhatTheyAreTold) {
  auto* trail = Make("Effects/SkidTrail")->Find("trail")->GetComponent<TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->emitting);
  EXPECT_FLOAT_EQ(trail->time, 1.5f);
  // Still the loaded asset, as nothing has written a colour through this renderer.
  EXPECT_EQ(trail->sharedMaterial, Resources::Load<Material>("Materials/Marker"));
  EXPECT_EQ(trail->gameObject()->GetComponent<Renderer>(), trail);  // a trail is a renderer
  trail->emitting = true;
  EXPECT_TRUE(trail->emitting);

  GameObject* shell = Make("Effects/HookShell");
  auto* rope = shell->GetComponent<Rope>();
  ASSERT_NE(rope, nullptr);
  EXPECT_FALSE(rope->Enabled());
  // The rope's end is a transform, compared by address: the template ties it to this object's own
  // Tip child.
  EXPECT_EQ(rope->End(), &shell->Find("Tip")->transform());
  GameObject* part = GameObject::Create("Part");
  rope->SetEnabled(true);
  rope->SetEnd(&part->transform());
  EXPECT_TRUE(rope->Enabled());
  EXPECT_EQ(rope->End(), &part->transform());
  GameObject::Destroy(part);
  World::ApplyPendingDestroys();
  // The rope outlives the object it was tied to, and its end then reads as null instead of a stale
  // pointer.
  EXPECT_EQ(rope->End(), nullptr);
  // Null is accepted as an end, even when the rope has none already.
  rope->SetEnd(nullptr);
  EXPECT_EQ(rope->End(), nullptr);

  GameObject* shield = Make("Effects/Shield");
  EXPECT_TRUE(shield->CompareTag("shield"));
  auto* control = shield->GetComponent<ShieldControl>();
  ASSERT_NE(control, nullptr);
  control->PlayHitEffect({1, 2, 3});
  control->PlayHitEffect({-1, 0, 4});
  // Asserted because the indexing below needs both entries. Hits are kept in call order, and the
  // second does not replace the first.
  ASSERT_EQ(control->Hits().size(), 2u);
  EXPECT_EQ(control->Hits()[0], Vector3(1, 2, 3));
  EXPECT_EQ(control->Hits()[1], Vector3(-1, 0, 4));
}

}  // namespace
