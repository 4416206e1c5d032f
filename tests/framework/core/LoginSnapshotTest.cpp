// The login screen as a snapshot draws it: every input field and button of its
// panel shows inside its own rectangle, where the hit test finds it.
#include <cmath>
#include <vector>

#include "FrameworkTest.h"
#include "engine/render/FrameDrawer.h"
#include "engine/resources/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScreen.h"
#include "screens/LoginUISystem.h"

namespace {

using LoginSnapshotTest = FrameworkTest;

// Alpha is left out, and a channel may drift by just under 0.01, so a rounding difference between
// two drawings does not count as a changed pixel.
bool Same(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

// Pixels of a screen rectangle that differ between two pictures.
int Changed(const engine::Picture& a, const engine::Picture& b, engine::Rect r) {
  int n = 0;
  // Both edges are cut to whole pixels and the upper one is exclusive: a rectangle from y 10.6 to
  // 20.4 scans rows 10 to 19. The 0.5 samples each pixel at its centre rather than on its border.
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
      n += !Same(a.At({x + 0.5f, y + 0.5f}), b.At({x + 0.5f, y + 0.5f}));
  return n;
}

TEST_F(LoginSnapshotTest, TheInputFieldAndButtonShowWhereTheHitTestFindsThem) {
  engine::Device::SetScreenSize(1136, 640);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
  engine::Engine::Frames(2, 1.0f / 30);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  engine::GameObject* panel = gm->GetSystem<LoginUISystem>()->Panel();
  ASSERT_NE(panel, nullptr);
  std::vector<engine::GameObject*> controls;
  for (engine::Selectable* s : panel->GetComponentsInChildren<engine::Selectable>())
    if (dynamic_cast<engine::InputField*>(s) || dynamic_cast<engine::Button*>(s)) controls.push_back(s->gameObject());
  if (controls.empty()) GTEST_SKIP() << "\"Login_Panel\" has no input field or button yet";

  // Drawn once for the whole loop, so it stays a valid reference only because each control is
  // switched on again before the next one is hidden.
  const engine::Picture shown = engine::DrawFrame();
  ASSERT_EQ(shown.Width(), 1136);
  for (engine::GameObject* control : controls) {
    const engine::Vector2 centre = engine::ScreenCenterOf(control);
    const auto hits = engine::EventSystem::RaycastAll(centre);
    ASSERT_FALSE(hits.empty()) << control->Name();
    // The front hit may be a child, such as a label, so the comparison is with the object that
    // handles its click.
    EXPECT_EQ(engine::EventSystem::GetEventHandler<engine::IPointerClickHandler>(hits.front().gameObject.Get()), control)
        << control->Name() << ": the hit test finds it at its centre";
    // Drawn in its rectangle, and nowhere else.
    control->SetActive(false);
    const engine::Picture hidden = engine::DrawFrame();
    control->SetActive(true);
    const engine::Rect r = engine::ScreenRectOf(control);
    // One pixel more on each side takes in edge pixels that the whole-pixel cut in Changed would
    // miss.
    const engine::Rect around{r.x - 1, r.y - 1, r.width + 2, r.height + 2};
    EXPECT_GT(Changed(shown, hidden, r), 0) << control->Name();
    // For a control on the screen the wide count includes the narrow one, so equality means that
    // hiding it changed nothing elsewhere.
    EXPECT_EQ(Changed(shown, hidden, {0, 0, 1136, 640}), Changed(shown, hidden, around)) << control->Name();
  }
}

}  // namespace
