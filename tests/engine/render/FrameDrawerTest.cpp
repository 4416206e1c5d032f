// Drawing the frame, checked by probing pixels: images, fills and masks where the
// hit test puts them, texts with real glyphs, boxes seen through the main camera
// in painter's order, effect markers, debug wires and snapshot files.
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTestUtil.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

bool Near(const Color& a, const Color& b, float tolerance = 0.02f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

std::string Show(const Color& c) { return c.ToString(); }

// A face of a box in a material colour: that colour scaled by its light, no darker than the
// light's ambient share.
bool Lit(const Color& c, const Color& material) {
  const float k0 = c.r * material.r + c.g * material.g + c.b * material.b;
  const float weight = material.r * material.r + material.g * material.g + material.b * material.b;
  const float k = weight > 0 ? k0 / weight : 0;
  return k >= 0.38f && k <= 1.01f && Near(c, material * k, 0.03f);
}

// Pixels inside a screen rectangle (pixels from the bottom-left) that differ from a colour.
int InkIn(const Picture& p, Rect r, const Color& background) {
  int ink = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      ink += !Near(p.At({x + 0.5f, y + 0.5f}), background, 0.1f);
  return ink;
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

class FrameDrawerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterRenderKinds();
    RegisterPhysicsKinds();
  }
  // A camera tagged as the main one, at a position looking along +z.
  static Camera* MainCamera(Vector3 at = {0, 0, -10}) {
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->transform().SetPosition(at);
    return g->AddComponent<Camera>();
  }
  // A box of a colour: a renderer on an object placed and scaled in the world.
  static GameObject* Box(const char* name, Vector3 at, Vector3 size, const Color& color) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->transform().SetLocalScale(size);
    g->AddComponent<Renderer>()->GetMaterial()->color = color;
    return g;
  }
};

TEST_F(FrameDrawerTest, AnImageShowsItsColourInsideItsRectangleAndNothingOutside) {
  Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Red", "components": [{"kind": "RectTransform", "anchoredPosition": [-200, 100], "sizeDelta": [200, 100]},
                                   {"kind": "Image", "color": [1, 0, 0, 1]}]}]})");
  const Picture p = DrawFrame();
  ASSERT_EQ(p.Width(), 1136);
  ASSERT_EQ(p.Height(), 640);
  // Centre (368, 420), 200 x 100.
  for (Vector2 inside : {Vector2{368, 420}, Vector2{270, 372}, Vector2{466, 468}})
    EXPECT_TRUE(Near(p.At(inside), kRed)) << inside.ToString() << " " << Show(p.At(inside));
  for (Vector2 outside : {Vector2{266, 420}, Vector2{470, 420}, Vector2{368, 368}, Vector2{368, 472}, Vector2{568, 320}})
    EXPECT_TRUE(Near(p.At(outside), kBlack)) << outside.ToString() << " " << Show(p.At(outside));
}

TEST_F(FrameDrawerTest, AnAtlasSpriteIsDrawnAsItsShapeInItsColourTintedByTheImage) {
  testing_support::TempDir dir;
  dir.Write("resources/Atlas/Marks.json", R"({"type": "spriteatlas", "sprites": {
    "Ring": {"size": [64, 64], "shape": "circle", "color": [0, 1, 0, 1], "letter": "R"},
    "Peak": {"shape": "triangle", "color": [1, 1, 0, 1]},
    "Broken": 7}})");
  Package::SetRoot(dir.Path());
  Resources::ClearCache();
  LogCapture log;
  // A template names an atlas sprite by "<atlas path>/<name>"; code takes one from the atlas.
  Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Ring", "components": [{"kind": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [200, 200]},
                                    {"kind": "Image", "sprite": "Atlas/Marks/Ring"}]},
    {"name": "Peak", "components": [{"kind": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [200, 200]},
                                    {"kind": "Image", "color": [1, 0, 0, 1]}]}]})");
  auto atlas = Resources::Load<SpriteAtlas>("Atlas/Marks");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"Peak", "Ring"}));
  EXPECT_TRUE(log.Contains("Atlas/Marks: the sprite \"Broken\" is no object"));
  EXPECT_EQ(atlas->GetSprite("Missing"), nullptr);
  EXPECT_EQ(Resources::Load<Sprite>("Atlas/Marks/Missing"), nullptr);
  ASSERT_EQ(Resources::Load<Sprite>("Atlas/Marks/Ring"), atlas->GetSprite("Ring"));
  EXPECT_EQ(atlas->GetSprite("Ring")->Atlas(), "Marks");
  World::FindByName("Peak")->GetComponent<Image>()->sprite = atlas->GetSprite("Peak");

  const Picture p = DrawFrame();
  // The ring: green inside its circle (below its letter), the background in the rectangle's corners.
  EXPECT_TRUE(Near(p.At({368, 250}), kGreen)) << Show(p.At({368, 250}));
  EXPECT_TRUE(Near(p.At({278, 230}), kBlack)) << Show(p.At({278, 230}));
  // The peak: its yellow times the image's red, inside the triangle only.
  EXPECT_TRUE(Near(p.At({768, 240}), kRed)) << Show(p.At({768, 240}));
  EXPECT_TRUE(Near(p.At({688, 400}), kBlack)) << Show(p.At({688, 400}));
  // The letter is drawn in the middle of the ring.
  EXPECT_GT(InkIn(p, {338, 290, 60, 60}, kGreen), 20);
}

TEST_F(FrameDrawerTest, FilledImagesShowTheirFillAmountFromTheirOrigin) {
  struct Case {
    const char* fill;  // the image's fill keys
    Vector2 shown, hidden;  // offsets from the centre of a 200 x 200 image
  };
  const Case cases[] = {
      {R"("fillMethod": "Horizontal", "fillAmount": 0.5)", {-50, 0}, {50, 0}},
      {R"("fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.5)", {50, 0}, {-50, 0}},
      {R"("fillMethod": "Vertical", "fillAmount": 0.25)", {0, -80}, {0, 0}},
      {R"("fillMethod": "Vertical", "fillOrigin": 1, "fillAmount": 0.25)", {0, 80}, {0, 0}},
      // From the bottom, clockwise: a quarter reaches the lower-left.
      {R"("fillMethod": "Radial360", "fillAmount": 0.25)", {-50, -50}, {50, -50}},
      {R"("fillMethod": "Radial360", "fillAmount": 0.25, "fillClockwise": false)", {50, -50}, {-50, -50}},
      // From the bottom-left corner, clockwise: half of the quarter turn, up to the diagonal.
      {R"("fillMethod": "Radial90", "fillAmount": 0.5)", {-80, 80}, {80, -80}},
      {R"("fillMethod": "Radial180", "fillAmount": 0.5)", {-50, 50}, {50, 50}},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    Build(std::string(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
      {"name": "Bar", "components": [{"kind": "RectTransform", "sizeDelta": [200, 200]},
        {"kind": "Image", "color": [0, 1, 0, 1], "type": "Filled", )") + c.fill + "}]}]}");
    const Picture p = DrawFrame();
    const Vector2 centre{568, 320};
    EXPECT_TRUE(Near(p.At(centre + c.shown), kGreen)) << c.fill << ": " << Show(p.At(centre + c.shown));
    EXPECT_TRUE(Near(p.At(centre + c.hidden), kBlack)) << c.fill << ": " << Show(p.At(centre + c.hidden));
  }
}

TEST_F(FrameDrawerTest, MasksClipTheirChildrenAndMayHideTheirOwnGraphic) {
  struct Case {
    const char* mask;
    Color maskShown;  // what shows inside the mask away from the child
  };
  const Case cases[] = {{R"({"kind": "RectMask2D"})", kBlue},
                        {R"({"kind": "Mask"})", kBlue},
                        {R"({"kind": "Mask", "showMaskGraphic": false})", kBlack}};
  for (const Case& c : cases) {
    Engine::Reset();
    // A 200 x 200 blue mask at the centre; its red child is 400 wide, spilling 100 each side.
    Build(std::string(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
      {"name": "View", "components": [{"kind": "RectTransform", "sizeDelta": [200, 200]},
        {"kind": "Image", "color": [0, 0, 1, 1]}, )") + c.mask + R"(],
       "children": [{"name": "Content", "components": [
         {"kind": "RectTransform", "anchoredPosition": [0, 50], "sizeDelta": [400, 50]},
         {"kind": "Image", "color": [1, 0, 0, 1]}]}]}]})");
    const Picture p = DrawFrame();
    EXPECT_TRUE(Near(p.At({568, 370}), kRed)) << c.mask;
    EXPECT_TRUE(Near(p.At({568 - 150, 370}), kBlack)) << c.mask << ": the child is clipped";
    EXPECT_TRUE(Near(p.At({568 + 150, 370}), kBlack)) << c.mask << ": the child is clipped";
    EXPECT_TRUE(Near(p.At({568, 280}), c.maskShown)) << c.mask;
  }
}

TEST_F(FrameDrawerTest, WhatShowsIsWhatTheHitTestFindsOnAScaledAndACameraCanvas) {
  // A screen other than the design size: the scaler grows the canvas by the width.
  Device::SetScreenSize(1704, 960);
  Camera* uiCamera = GameObject::Create("UICamera")->AddComponent<Camera>();
  uiCamera->gameObject()->transform().SetPosition({0, 0, -50});
  Build(R"({"name": "Back", "components": [{"kind": "Canvas", "renderMode": "ScreenSpaceCamera",
             "planeDistance": 20},
             {"kind": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize"}], "children": [
    {"name": "Panel", "components": [{"kind": "RectTransform", "anchoredPosition": [300, -100], "sizeDelta": [240, 120]},
                                     {"kind": "Image", "color": [0, 0, 1, 1]}]}]})");
  GameObject* back = World::FindByName("Back");
  back->GetComponent<Canvas>()->worldCamera = uiCamera;
  GameObject* front = Build(R"({"name": "Front", "components": [{"kind": "Canvas"},
             {"kind": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize"}], "children": [
    {"name": "Button", "components": [{"kind": "RectTransform", "anchoredPosition": [-250, 80], "sizeDelta": [160, 60]},
                                      {"kind": "Image", "color": [1, 0, 0, 1]}, {"kind": "Button"}]}]})");
  const Picture p = DrawFrame();
  ASSERT_EQ(p.Width(), 1704);
  for (GameObject* g : {front->Find("Button"), back->Find("Panel")}) {
    const Color expected = g->GetComponent<Image>()->color;
    const Rect r = ScreenRectOf(g);
    ASSERT_GT(r.width, 100.0f) << g->Name();
    for (Vector2 at : {ScreenCenterOf(g), Vector2{r.x + 3, r.y + 3}, Vector2{r.xMax() - 3, r.yMax() - 3}}) {
      EXPECT_TRUE(Near(p.At(at), expected)) << g->Name() << " at " << at.ToString() << ": " << Show(p.At(at));
      const auto hits = EventSystem::RaycastAll(at);
      ASSERT_FALSE(hits.empty());
      EXPECT_EQ(hits.front().gameObject.Get(), g);
    }
    EXPECT_TRUE(Near(p.At({r.x - 3, r.y + r.height / 2}), kBlack)) << g->Name();
  }
}

TEST_F(FrameDrawerTest, ControlsShowTheirStateThroughTheirGraphics) {
  GameObject* panel = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Toggle", "components": [{"kind": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [60, 60]},
       {"kind": "Image", "color": [0, 0, 1, 1]}, {"kind": "Toggle", "isOn": true, "graphic": "Check"}],
     "children": [{"name": "Check", "components": [{"kind": "RectTransform", "sizeDelta": [30, 30]},
       {"kind": "Image", "color": [0, 1, 0, 1]}]}]},
    {"name": "Slider", "components": [{"kind": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [400, 40]},
       {"kind": "Image", "color": [0, 0, 1, 1]},
       {"kind": "Slider", "fillRect": "Fill", "value": 0.25}],
     "children": [{"name": "Fill", "components": [{"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
       "sizeDelta": [0, 0]}, {"kind": "Image", "color": [1, 0, 0, 1]}]}]},
    {"name": "Faded", "components": [{"kind": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [100, 100]},
       {"kind": "CanvasGroup", "alpha": 0}, {"kind": "Image", "color": [1, 1, 1, 1]}]}]})");
  Engine::Frame(0.02f);
  Picture p = DrawFrame();
  EXPECT_TRUE(Near(p.At({268, 320}), kGreen)) << Show(p.At({268, 320}));
  // The slider's fill covers a quarter of its 400 pixels from the left (x 468 to 568).
  EXPECT_TRUE(Near(p.At({480, 320}), kRed)) << Show(p.At({480, 320}));
  EXPECT_TRUE(Near(p.At({600, 320}), kBlue)) << Show(p.At({600, 320}));
  EXPECT_TRUE(Near(p.At({568, 520}), kBlack)) << "a group at alpha 0 hides what it holds";

  panel->Find("Toggle")->GetComponent<Toggle>()->SetIsOn(false);
  panel->Find("Slider")->GetComponent<Slider>()->SetValue(0.75f);
  p = DrawFrame();
  EXPECT_TRUE(Near(p.At({268, 320}), kBlue)) << "the check mark is faded out while off";
  EXPECT_TRUE(Near(p.At({600, 320}), kRed));
}

TEST_F(FrameDrawerTest, AControlThatTakesNoInputIsDrawnDimmedOnItsStateGraphicOnly) {
  GameObject* panel = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "On", "components": [{"kind": "RectTransform", "anchoredPosition": [-400, 0], "sizeDelta": [100, 100]},
       {"kind": "Image", "color": [1, 0, 0, 1]}, {"kind": "Button"}]},
    {"name": "Off", "components": [{"kind": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [100, 100]},
       {"kind": "Image", "color": [1, 0, 0, 1]}, {"kind": "Button", "interactable": false}],
     "children": [{"name": "Caption", "components": [{"kind": "RectTransform", "anchoredPosition": [0, 30],
       "sizeDelta": [20, 20]}, {"kind": "Image", "color": [0, 0, 1, 1]}]}]},
    {"name": "Targeted", "components": [{"kind": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
       {"kind": "Image", "color": [0, 0, 1, 1]}, {"kind": "Button", "interactable": false, "targetGraphic": "Face"}],
     "children": [{"name": "Face", "components": [{"kind": "RectTransform", "anchoredPosition": [0, -30],
       "sizeDelta": [20, 20]}, {"kind": "Image", "color": [0, 1, 0, 1]}]}]},
    {"name": "Grouped", "components": [{"kind": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [100, 100]},
       {"kind": "CanvasGroup", "interactable": false}, {"kind": "Image", "color": [1, 0, 0, 1]}, {"kind": "Toggle"}]}]})");
  // Grey at half alpha: over black, and over the button's own blue for its target graphic.
  const Color dimRed{0.39f, 0, 0, 1}, dimGreenOverBlue{0, 0.39f, 0.5f, 1};
  const struct {
    Vector2 at;
    Color shown;
    const char* what;
  } cases[] = {
      {{168, 320}, kRed, "an interactable button"},
      {{368, 300}, dimRed, "a button that is not interactable: grey at half alpha over black"},
      {{368, 350}, kBlue, "a child graphic of a dimmed button"},
      {{568, 290}, dimGreenOverBlue, "the target graphic of a button that is not interactable"},
      {{568, 340}, kBlue, "the own image of a button whose target graphic lies elsewhere"},
      {{768, 320}, dimRed, "a toggle under a canvas group that takes no input"},
  };
  Picture p = DrawFrame();
  for (const auto& c : cases) EXPECT_TRUE(Near(p.At(c.at), c.shown)) << c.what << ": " << Show(p.At(c.at));

  // The look follows the flag at the next drawing.
  panel->Find("Off")->GetComponent<Button>()->interactable = true;
  panel->Find("On")->GetComponent<Button>()->interactable = false;
  p = DrawFrame();
  EXPECT_TRUE(Near(p.At({368, 300}), kRed)) << Show(p.At({368, 300}));
  EXPECT_TRUE(Near(p.At({168, 320}), dimRed)) << Show(p.At({168, 320}));
}

TEST_F(FrameDrawerTest, TextsLeaveInkInsideTheirRectanglesWhereTheirAlignmentPutsThem) {
  GameObject* panel = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Label", "components": [{"kind": "RectTransform", "sizeDelta": [300, 120]},
       {"kind": "Text", "text": "Sign in", "fontSize": 32, "alignment": "UpperLeft"}]}]})");
  Text* text = panel->Find("Label")->GetComponent<Text>();
  // The rectangle: x 418..718, y 260..380; split into a left and a right half, a top and a bottom.
  const Rect upperLeft{418, 320, 150, 60}, lowerRight{568, 260, 150, 60};
  Picture p = DrawFrame();
  EXPECT_GT(InkIn(p, upperLeft, kBlack), 100);
  EXPECT_EQ(InkIn(p, lowerRight, kBlack), 0);
  EXPECT_EQ(InkIn(p, {0, 0, 1136, 640}, kBlack), InkIn(p, {418, 260, 300, 120}, kBlack)) << "no ink outside";

  text->alignment = TextAnchor::LowerRight;
  p = DrawFrame();
  EXPECT_EQ(InkIn(p, upperLeft, kBlack), 0);
  EXPECT_GT(InkIn(p, lowerRight, kBlack), 100);

  // A long text wraps inside the width and goes on below.
  text->alignment = TextAnchor::UpperLeft;
  text->text = "the quick brown fox jumps over the lazy dog";
  p = DrawFrame();
  EXPECT_EQ(InkIn(p, {0, 0, 418, 640}, kBlack) + InkIn(p, {718, 0, 418, 640}, kBlack), 0);
  EXPECT_GT(InkIn(p, {418, 260, 300, 60}, kBlack), 50) << "a second line";
}

TEST_F(FrameDrawerTest, ChineseTextIsDrawnWithRealGlyphs) {
  GameObject* panel = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Label", "components": [{"kind": "RectTransform", "sizeDelta": [400, 100]},
       {"kind": "Text", "fontSize": 60, "alignment": "MiddleCenter"}]}]})");
  Text* text = panel->Find("Label")->GetComponent<Text>();
  auto ink = [&](const char* utf8) {
    text->text = utf8;
    return InkIn(DrawFrame(), {368, 270, 400, 100}, kBlack);
  };
  // Code points no font has: what missing glyphs leave (boxes with their numbers in).
  const int missing = ink("\uE000\uE001\uE002\uE003");
  const int dense = ink("齉爨鬱籲");
  const int sparse = ink("一二");
  EXPECT_GT(dense, missing * 3 / 2) << "dense " << dense << ", missing " << missing;
  EXPECT_GT(dense, 4 * sparse) << "real glyphs differ; missing ones look alike";
  EXPECT_GT(sparse, 0);
}

TEST_F(FrameDrawerTest, RichTextIsDrawnStyledWithoutItsTags) {
  GameObject* panel = Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Label", "components": [{"kind": "RectTransform", "sizeDelta": [600, 100]},
       {"kind": "Text", "fontSize": 60, "alignment": "MiddleLeft"}]}]})");
  Text* text = panel->Find("Label")->GetComponent<Text>();
  auto draw = [&](const std::string& s) {
    text->text = s;
    return DrawFrame();
  };
  const int plain = InkIn(draw("HHH"), {268, 270, 600, 100}, kBlack);
  const Picture tagged = draw("<color=#ff0000>HHH</color>");
  EXPECT_NEAR(InkIn(tagged, {268, 270, 600, 100}, kBlack), plain, plain / 10) << "the tags leave no ink";
  int red = 0, other = 0;
  for (int x = 268; x < 868; ++x) {
    const Color c = tagged.At({x + 0.5f, 320.5f});
    if (c.r > 0.9f && c.g < 0.1f) ++red;
    else if (c.g > 0.5f) ++other;
  }
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);
  // A tag the toolkit does not know, or one closed out of order, is drawn as written.
  EXPECT_GT(InkIn(draw("<blink>HHH"), {268, 270, 600, 100}, kBlack), plain * 3 / 2);
  text->supportRichText = false;
  EXPECT_GT(InkIn(draw("<b>HHH</b>"), {268, 270, 600, 100}, kBlack), plain * 3 / 2);
}

TEST_F(FrameDrawerTest, ABoxInFrontOfTheCameraCoversItsProjectedRectangle) {
  Camera* camera = MainCamera();
  GameObject* box = Box("Crate", {1, 0.5f, 0}, {2, 1, 1}, kRed);
  const Picture p = DrawFrame();
  // The front face, z = -0.5, seen square on: its corners through the camera.
  const Vector3 lo = camera->WorldToScreenPoint({0, 0, -0.5f}), hi = camera->WorldToScreenPoint({2, 1, -0.5f});
  const Vector2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  EXPECT_GT(hi.x - lo.x, 50.0f);
  for (Vector2 at : {centre, Vector2{lo.x + 2, lo.y + 2}, Vector2{hi.x - 2, hi.y - 2}})
    EXPECT_TRUE(Lit(p.At(at), kRed)) << at.ToString() << ": " << Show(p.At(at));
  for (Vector2 at : {Vector2{lo.x - 3, centre.y}, Vector2{hi.x + 3, centre.y}, Vector2{centre.x, lo.y - 3},
                     Vector2{centre.x, hi.y + 20}})
    EXPECT_TRUE(Near(p.At(at), kBlack)) << at.ToString() << ": " << Show(p.At(at));

  // Behind the camera, disabled or inactive: nothing.
  for (const std::function<void()>& hide :
       std::initializer_list<std::function<void()>>{[&] { box->transform().SetPosition({1, 0.5f, -20}); },
                                                     [&] { box->GetComponent<Renderer>()->enabled = false; },
                                                     [&] { box->SetActive(false); }}) {
    hide();
    EXPECT_EQ(InkIn(DrawFrame(), {0, 0, 1136, 640}, kBlack), 0);
    box->transform().SetPosition({1, 0.5f, 0});
    box->GetComponent<Renderer>()->enabled = true;
    box->SetActive(true);
  }
}

TEST_F(FrameDrawerTest, ANearerBoxHidesAFartherOneWhateverTheOrderTheyWereMadeIn) {
  Camera* camera = MainCamera();
  Box("Near", {0, 0, 0}, {1, 1, 1}, kGreen);
  Box("Far", {0.5f, 0, 5}, {3, 3, 1}, kBlue);
  const Picture p = DrawFrame();
  const Vector3 nearCentre = camera->WorldToScreenPoint({0, 0, -0.5f});
  EXPECT_TRUE(Lit(p.At({nearCentre.x, nearCentre.y}), kGreen)) << Show(p.At({nearCentre.x, nearCentre.y}));
  const Vector3 farOnly = camera->WorldToScreenPoint({1.5f, 0, 4.5f});
  EXPECT_TRUE(Lit(p.At({farOnly.x, farOnly.y}), kBlue)) << Show(p.At({farOnly.x, farOnly.y}));
}

// A floor's centre lies nearer the camera than a box standing on its far half: the box still
// shows over the floor, which shows everywhere else before it.
TEST_F(FrameDrawerTest, NearerFacesCoverFartherOnesWhereverTheBoxesCentresLie) {
  GameObject* camera = MainCamera({0, 6, -14})->gameObject();
  camera->transform().SetEulerAngles({25, 0, 0});
  Camera* view = camera->GetComponent<Camera>();
  Box("Floor", {0, -0.5f, 0}, {60, 1, 60}, kGreen);
  Box("FarCrate", {0, 0.5f, 12}, {2, 1, 2}, kRed);
  const Picture p = DrawFrame();
  auto at = [&](Vector3 world) {
    const Vector3 s = view->WorldToScreenPoint(world);
    return p.At({s.x, s.y});
  };
  EXPECT_TRUE(Lit(at({0, 0.5f, 11}), kRed)) << Show(at({0, 0.5f, 11}));      // the far crate's front face
  EXPECT_TRUE(Lit(at({0, 0, -5}), kGreen)) << Show(at({0, 0, -5}));          // the floor before it
  EXPECT_TRUE(Lit(at({8, 0, 12}), kGreen)) << Show(at({8, 0, 12}));          // the floor beside it
}

// One light fixed in the world: the top, the front and a side of a box turned about up each
// have a shade of their own, and a face keeps its shade when the camera moves.
TEST_F(FrameDrawerTest, FacesAreLitByOneFixedLight) {
  GameObject* camera = MainCamera({-6, 6, -8})->gameObject();
  camera->transform().LookAt({0, 0, 0});
  Camera* view = camera->GetComponent<Camera>();
  Box("Crate", {0, 0, 0}, {2, 2, 2}, kWhite);
  auto shadeOf = [&](Vector3 world) {
    const Vector3 s = view->WorldToScreenPoint(world);
    return DrawFrame().At({s.x, s.y});
  };
  const Color top = shadeOf({0, 1, 0}), front = shadeOf({0, 0, -1}), side = shadeOf({-1, 0, 0});
  for (const Color& c : {top, front, side}) EXPECT_TRUE(Lit(c, kWhite)) << Show(c);
  EXPECT_GT(top.r, front.r + 0.05f) << Show(top) << " " << Show(front);
  EXPECT_GT(front.r, side.r + 0.05f) << Show(front) << " " << Show(side);
  // From the other side and higher, the top still shows its own shade.
  camera->transform().SetPosition({6, 9, -6});
  camera->transform().LookAt({0, 0, 0});
  EXPECT_TRUE(Near(shadeOf({0, 1, 0}), top, 0.01f)) << Show(shadeOf({0, 1, 0})) << " " << Show(top);
}

// Every camera that renders to the screen shows, lowest depth first, the layers of its culling
// mask; the first one's background fills the picture, and a camera with a texture of its own
// adds nothing to it. No camera needs to be tagged as the main one.
TEST_F(FrameDrawerTest, EveryScreenCameraDrawsTheLayersOfItsMaskInDepthOrder) {
  GameObject* worldEye = GameObject::Create("3D Eye");
  worldEye->transform().SetPosition({0, 0, -10});
  Camera* world = worldEye->AddComponent<Camera>();
  world->backgroundColor = {0.1f, 0.1f, 0.3f, 1};
  world->cullingMask = ~(1 << 5);
  GameObject* overlayEye = GameObject::Create("Overlay Eye");
  overlayEye->transform().SetPosition({0, 0, -10});
  Camera* overlay = overlayEye->AddComponent<Camera>();
  overlay->depth = 1;
  overlay->cullingMask = 1 << 5;
  overlay->backgroundColor = kRed;
  GameObject* offscreenEye = GameObject::Create("Offscreen Eye");
  offscreenEye->transform().SetPosition({0, 0, -10});
  Camera* offscreen = offscreenEye->AddComponent<Camera>();
  offscreen->depth = 2;
  offscreen->targetTexture = std::make_shared<RenderTexture>(64, 64, 0);

  Box("Far", {0, 0, 0}, {4, 4, 1}, kBlue);
  GameObject* marker = Box("Marker", {0, 0, 5}, {1, 1, 1}, kGreen);  // behind Far, on the overlay's layer
  marker->SetLayer(5);
  const Vector3 centre = world->WorldToScreenPoint({0, 0, -0.5f}), corner = world->WorldToScreenPoint({1.8f, 1.8f, -0.5f});
  const Vector3 edge = world->WorldToScreenPoint({0, 4, 0});
  Picture p = DrawFrame();
  // The overlay draws over the world camera's picture, whatever lies nearer in the world.
  EXPECT_TRUE(Lit(p.At({centre.x, centre.y}), kGreen)) << Show(p.At({centre.x, centre.y}));
  EXPECT_TRUE(Lit(p.At({corner.x, corner.y}), kBlue)) << Show(p.At({corner.x, corner.y}));
  EXPECT_TRUE(Near(p.At({edge.x, edge.y}), world->backgroundColor)) << Show(p.At({edge.x, edge.y}));
  // The world camera alone: its mask leaves the marker out.
  overlay->SetEnabled(false);
  p = DrawFrame();
  EXPECT_TRUE(Lit(p.At({centre.x, centre.y}), kBlue)) << Show(p.At({centre.x, centre.y}));
  // Only the camera into a texture left: nothing renders to the screen, and nothing shows.
  world->SetEnabled(false);
  offscreen->cullingMask = -1;
  p = DrawFrame();
  EXPECT_TRUE(Near(p.At({centre.x, centre.y}), kBlack)) << Show(p.At({centre.x, centre.y}));
}

TEST_F(FrameDrawerTest, ABoxIsFlatShadedAndMeshesAreDrawnAsTheirBounds) {
  testing_support::TempDir dir;
  dir.Write("resources/Meshes/Wedge.json", R"({"type": "mesh",
    "vertices": [[0, 0, 0], [3, 0, 0], [0, 1, 0], [0, 0, 1]], "triangles": [0, 1, 2, 0, 2, 3]})");
  dir.Write("resources/Materials/Paint.json", R"({"type": "material", "color": [1, 1, 0, 1]})");
  Package::SetRoot(dir.Path());
  Resources::ClearCache();
  Camera* camera = MainCamera({0, 0, -10});
  GameObject* wedge = Build(R"({"name": "Wedge", "rotation": [0, 30, 0], "components": [
    {"kind": "Renderer", "material": "Materials/Paint", "mesh": "Meshes/Wedge"}]})");
  ASSERT_NE(wedge->GetComponent<Renderer>()->mesh, nullptr);
  const Picture p = DrawFrame();
  // Turned about up, two faces show: one brighter than the other, both in the material's hue.
  int bright = 0, dim = 0;
  for (int x = 0; x < 1136; ++x) {
    const Color c = p.At({x + 0.5f, camera->WorldToScreenPoint({0, 0.5f, 0}).y});
    if (c.b > 0.05f || std::fabs(c.r - c.g) > 0.02f) continue;
    if (c.r > 0.6f) ++bright;
    else if (c.r > 0.3f) ++dim;
  }
  EXPECT_GT(bright, 20);
  EXPECT_GT(dim, 5);
}

TEST_F(FrameDrawerTest, EffectsShowAsMarkersAndCollidersOnlyInTheWireMode) {
  Camera* camera = MainCamera();
  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform().SetPosition({-2, 0, 0});
  sparks->AddComponent<ParticleSystem>()->Play();
  GameObject* wall = Build(R"({"name": "Wall", "position": [2, 0, 0], "components": [
    {"kind": "BoxCollider", "size": [1, 2, 1]}]})");
  ASSERT_NE(wall->GetComponent<BoxCollider>(), nullptr);
  const Vector3 s = camera->WorldToScreenPoint({-2, 0, 0});
  const Rect aroundSparks{s.x - 10, s.y - 10, 20, 20};
  const Vector3 w = camera->WorldToScreenPoint({2, 0, 0});
  const Rect aroundWall{w.x - 60, w.y - 80, 120, 160};

  Picture p = DrawFrame();
  EXPECT_GT(InkIn(p, aroundSparks, kBlack), 10);
  EXPECT_EQ(InkIn(p, aroundWall, kBlack), 0);
  DrawSettings wires;
  wires.debugWires = true;
  p = DrawFrame(wires);
  EXPECT_GT(InkIn(p, aroundWall, kBlack), 50);
  sparks->SetActive(false);
  EXPECT_EQ(InkIn(DrawFrame(), aroundSparks, kBlack), 0);
}

TEST_F(FrameDrawerTest, ASnapshotIsAPngNamedByFrameAndScene) {
  testing_support::TempDir dir;
  Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Red", "components": [{"kind": "RectTransform"}, {"kind": "Image", "color": [1, 0, 0, 1]}]}]})");
  Engine::Frames(3, 0.02f);
  const auto written = WriteSnapshot(dir.Path() / "shots");
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->filename().string(), "3-none.png");
  std::ifstream in(*written, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 1136u);
  EXPECT_EQ(be32(20), 640u);

  // A folder that cannot be made: logged, nothing claimed.
  LogCapture cap;
  dir.Write("blocker", "a file where the folder would be");
  EXPECT_FALSE(WriteSnapshot(dir.Path() / "blocker" / "shots").has_value());
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 1u);
}

// The developer overlay lies over the UI: its window and buttons are boxes where the GUI's
// matrix puts them (its rectangles count from the top-left), each with its label's words.
TEST_F(FrameDrawerTest, TheOverlayIsDrawnOverTheUiWhereItsMatrixPutsIt) {
  Build(R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Cover", "components": [{"kind": "RectTransform", "sizeDelta": [1136, 640]},
                                     {"kind": "Image", "color": [0, 0, 1, 1]}]}]})");
  auto* owner = GameObject::Create("Overlay")->AddComponent<Behaviour>();
  Gui::AddPass(owner, [] {
    GuiMatrix m;
    m.translation = {100, 50, 0};
    m.scale = {2, 2, 1};
    Gui::SetMatrix(m);
    Gui::Window(0, {0, 0, 200, 100}, [](int) { Gui::Button("<b>Press me</b>", 150, 40); }, "<b>DEBUG</b>");
  });
  Engine::Frame(0.02f);
  const Picture p = DrawFrame();
  // The window from (100, 50) to (500, 250) down from the top, its button from (108, 90) to
  // (408, 170); the UI shows around them.
  EXPECT_TRUE(Near(p.Pixel(50, 300), kBlue)) << Show(p.Pixel(50, 300));
  const Color window = p.Pixel(480, 240), button = p.Pixel(300, 160);
  EXPECT_FALSE(Near(window, kBlue)) << Show(window);
  EXPECT_FALSE(Near(button, window, 0.05f)) << Show(button);
  EXPECT_TRUE(Near(p.Pixel(300, 180), window)) << Show(p.Pixel(300, 180));
  // The label's words in the button's top-left corner.
  EXPECT_GT(InkIn(p, {110, 640 - 110, 150, 18}, button), 10);
}

}  // namespace

