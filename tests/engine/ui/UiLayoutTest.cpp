// Rectangles, canvases, scalers and layout groups of the UI toolkit.
#include <cmath>

#include "UiTestUtil.h"
#include "engine/core/World.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Coordinates here go above 2048, where neighbouring floats lie about 0.00024 apart, so a much
// tighter bound could fail on rounding alone.
constexpr float kEps = 1e-3f;

// A match value of 0 scales by width alone, and a 1136 x 640 screen gives scale 1. The children
// cover a fixed size hung from a corner, a rectangle given by its offsets, and a child tied to the
// edge of that stretched parent.
const char* kScaledCanvas = R"({
  "name": "Root",
  "components": [
    {"kind": "Canvas"},
    {"kind": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1136, 640],
     "matchWidthOrHeight": 0}
  ],
  "children": [
    {"name": "Corner", "components": [
      {"kind": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "sizeDelta": [100, 50], "anchoredPosition": [-10, -10]},
      {"kind": "Image"}]},
    {"name": "Stretch", "components": [
      {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 20],
       "offsetMax": [-30, -40]}],
     "children": [
       {"name": "Right", "components": [
         {"kind": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [20, 20],
          "anchoredPosition": [-10, 0]}]}]}
  ]
})";

}  // namespace

TEST_F(UiTest, CornersFollowAnchorsPivotAndTheScaledRootCanvas) {
  Device::SetScreenSize(2272, 1280);
  GameObject* root = Build(kScaledCanvas);
  auto* canvas = root->GetComponent<RectTransform>();
  // Sizes are in design units: 2272 / 1136 gives scale 2, so the canvas still measures 1136 x 640.
  EXPECT_NEAR(canvas->Size().x, 1136, kEps);
  EXPECT_NEAR(canvas->Size().y, 640, kEps);

  // Top-right corner 10 design units in from the screen's corner: 20 pixels at scale 2.
  auto corners = root->Find("Corner")->GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 2252, kEps);
  EXPECT_NEAR(corners[2].y, 1260, kEps);
  // World corners are in pixels, with index 0 the lower left and 2 the upper right. The 100 x 50
  // units become 200 x 100 pixels, so 2252 - 200 = 2052 and 1260 - 100 = 1160.
  EXPECT_NEAR(corners[0].x, 2052, kEps);
  EXPECT_NEAR(corners[0].y, 1160, kEps);
  const Rect onScreen = ScreenRectOf(root->Find("Corner"));
  EXPECT_NEAR(onScreen.width, 200, kEps);
  EXPECT_NEAR(onScreen.height, 100, kEps);

  auto* stretch = root->Find("Stretch")->GetComponent<RectTransform>();
  // The offsets are taken off the canvas: 1136 - 10 - 30 = 1096 and 640 - 20 - 40 = 580.
  EXPECT_NEAR(stretch->Size().x, 1096, kEps);
  EXPECT_NEAR(stretch->Size().y, 580, kEps);
  EXPECT_NEAR(stretch->OffsetMin().x, 10, kEps);
  EXPECT_NEAR(stretch->OffsetMax().y, -40, kEps);
}

TEST_F(UiTest, ChildrenFollowTheirParentsSizeAndTransformMovesBecomeAnchoredPositions) {
  GameObject* root = Build(kScaledCanvas);
  auto* stretch = root->Find("Stretch")->GetComponent<RectTransform>();
  GameObject* right = root->Find("Stretch/Right");
  auto* rt = right->GetComponent<RectTransform>();
  // Anchored to the middle of the right edge of a 1096-wide parent whose pivot is its centre.
  EXPECT_NEAR(right->transform().LocalPosition().x, 548 - 10, kEps);

  // The screen grows (the scaler matching the height keeps scale 1): the stretched parent widens
  // and the anchored child follows its edge.
  root->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  // Matching the width would give scale 1336 / 1136 and leave the canvas 1136 wide. Matching the
  // height keeps 640 / 640 = 1, so the width becomes 1336 and the stretched child 1336 - 40 =
  // 1296. The sizes are current without a frame.
  Device::SetScreenSize(1336, 640);
  EXPECT_NEAR(stretch->Size().x, 1296, kEps);
  EXPECT_NEAR(rt->AnchoredPosition().x, -10, kEps);
  EXPECT_NEAR(right->transform().LocalPosition().x, 648 - 10, kEps);

  // Moving the transform (as a tween does) moves the anchored position with it.
  right->transform().SetLocalPosition({600, 5, 0});
  // The parent's right edge is 648 from its pivot, so a local x of 600 is 600 - 648 = -48 from the
  // anchor. Vertically anchor and pivot coincide, so y stays 5.
  EXPECT_NEAR(rt->AnchoredPosition().x, -48, kEps);
  EXPECT_NEAR(rt->AnchoredPosition().y, 5, kEps);

  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 64);
  EXPECT_NEAR(rt->Size().x, 64, kEps);
  // With both horizontal anchors at one point, the size delta is the size itself. The stretched
  // parent below is different: its delta is relative to the anchored height, so the test checks
  // its size instead.
  EXPECT_NEAR(rt->SizeDelta().x, 64, kEps);
  stretch->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  EXPECT_NEAR(stretch->Size().y, 100, kEps);
}

// The scale is (w / 1136)^(1 - match) * (h / 640)^match, so a match of 0.5 gives the square root
// of the two ratios' product, about 1.689 for 1920 x 1080.
TEST_F(UiTest, CanvasScalerMatchesWidthOrHeightOnLogarithmicScale) {
  struct Case {
    int w, h;
    float match;
    float expected;
  };
  const Case cases[] = {
      {1136, 640, 0.0f, 1.0f},
      {2272, 1280, 0.0f, 2.0f},
      {1024, 768, 0.0f, 1024.0f / 1136.0f},
      {1024, 768, 1.0f, 768.0f / 640.0f},
      {1920, 1080, 0.5f, std::sqrt(1920.0f / 1136.0f * 1080.0f / 640.0f)},
  };
  GameObject* root = Build(kScaledCanvas);
  auto* scaler = root->GetComponent<CanvasScaler>();
  for (const Case& c : cases) {
    Device::SetScreenSize(c.w, c.h);
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ComputeScaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    const Vector2 size = root->GetComponent<RectTransform>()->Size();
    // The canvas size is the screen divided by the scale: 1024 x 768 at scale 1.2 is about 853.3 x
    // 640 units.
    EXPECT_NEAR(size.x, c.w / c.expected, 1e-2f);
    EXPECT_NEAR(size.y, c.h / c.expected, 1e-2f);
  }
}

TEST_F(UiTest, GridPlacesActiveCellsByRowsAndRebuildsWhenChildrenChange) {
  GameObject* root = Build(R"({
    "name": "Root", "components": [{"kind": "Canvas"}],
    "children": [{"name": "Grid", "components": [
      {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [500, 400]},
      {"kind": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [10, 10], "padding": [5, 0, 5, 0],
       "constraint": "FixedColumnCount", "constraintCount": 4}]}]
  })");
  GameObject* grid = root->Find("Grid");
  std::vector<GameObject*> cells;
  for (int i = 0; i < 10; ++i) {
    GameObject* cell = GameObject::Create("Cell" + std::to_string(i), grid);
    cell->AddComponent<RectTransform>();
    cells.push_back(cell);
  }
  // The cells were added from code after loading; the layout places them during the frame.
  Engine::Frame(0.02f);
  for (int i = 0; i < 10; ++i) {
    const int col = i % 4, row = i / 4;
    const Vector3 p = cells[i]->transform().LocalPosition();
    // A cell and its gap take 110 units, and the cell's pivot is 50 in from its edge. The grid's
    // pivot is its upper-left corner, so y runs negative: cell 6, in column 2 and row 1, is at
    // (275, -165).
    EXPECT_NEAR(p.x, 5 + 110 * col + 50, kEps) << i;
    EXPECT_NEAR(p.y, -(5 + 110 * row + 50), kEps) << i;
    EXPECT_NEAR(cells[i]->GetComponent<RectTransform>()->Size().x, 100, kEps);
  }
  auto* layout = grid->GetComponent<GridLayoutGroup>();
  // Ten cells in four columns need three rows. The last row has no gap after it: 5 + 330 - 10 =
  // 325.
  EXPECT_NEAR(layout->PreferredHeight(), 5 + 110 * 3 - 10, kEps);

  // An inactive cell leaves the layout; the cells after it move up one place.
  cells[1]->SetActive(false);
  Engine::Frame(0.02f);
  EXPECT_NEAR(cells[2]->transform().LocalPosition().x, 5 + 110 * 1 + 50, kEps);

  // From the lower-right corner the first cell is placed last in reading order.
  cells[1]->SetActive(true);
  layout->startCorner = GridLayoutGroup::Corner::LowerRight;
  Engine::Frame(0.02f);
  EXPECT_NEAR(cells[0]->transform().LocalPosition().x, 5 + 110 * 3 + 50, kEps);
  EXPECT_NEAR(cells[0]->transform().LocalPosition().y, -(5 + 110 * 2 + 50), kEps);
  // Rows and columns both count backwards: cell 9 is the second of its row, so column 3 - 1 = 2,
  // and in the third row from the bottom, so row 0.
  EXPECT_NEAR(cells[9]->transform().LocalPosition().x, 5 + 110 * 2 + 50, kEps);
  EXPECT_NEAR(cells[9]->transform().LocalPosition().y, -(5 + 50), kEps);
}

TEST_F(UiTest, ContentSizeFitterSizesTheGridToItsRows) {
  GameObject* root = Build(R"({
    "name": "Root", "components": [{"kind": "Canvas"}],
    "children": [{"name": "Content", "components": [
      {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
      {"kind": "GridLayoutGroup", "cellSize": [200, 80], "spacing": [0, 20]},
      {"kind": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
      "children": [
        {"name": "A", "components": [{"kind": "RectTransform"}]}, {"name": "B", "components": [{"kind": "RectTransform"}]},
        {"name": "C", "components": [{"kind": "RectTransform"}]}, {"name": "D", "components": [{"kind": "RectTransform"}]},
        {"name": "E", "components": [{"kind": "RectTransform"}]}, {"name": "F", "components": [{"kind": "RectTransform"}]},
        {"name": "G", "components": [{"kind": "RectTransform"}]}]}]
  })");
  // The height depends on the number of rows, and that on the width, which comes from the
  // stretched anchors. Seven cells make two rows with one gap of 20 between them.
  Engine::Frame(0.02f);
  // 1136 wide holds five 200-wide cells a row: two rows.
  EXPECT_NEAR(root->Find("Content")->GetComponent<RectTransform>()->Size().y, 80 * 2 + 20, kEps);
}

TEST(UiCurve, HermiteBetweenKeysAndClampedOutside) {
  // A key holds time, value, incoming tangent and outgoing tangent. Slopes of 1 on the inner sides
  // give a straight line; zero slopes give 3t² - 2t³, for example 0.15625 at t = 0.25.
  const AnimationCurve line({{0, 0, 0, 1}, {1, 1, 1, 0}});
  const AnimationCurve s({{0, 0, 0, 0}, {1, 1, 0, 0}});
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    EXPECT_NEAR(line.Evaluate(t), t, 1e-6f) << t;
    EXPECT_NEAR(s.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
  }
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(2), 1);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  const AnimationCurve stepped({{0, 2, 0, INFINITY}, {1, 5, 0, 0}});
  // An infinite outgoing tangent holds the key's value, 2, until the next key.
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 2);

  AnimationCurve edit;
  EXPECT_EQ(edit.AddKey(1, 10), 0);
  // AddKey returns the new key's index in time order, so the earlier key becomes 0. A second key
  // at a time already taken is refused with -1.
  EXPECT_EQ(edit.AddKey(0, 0), 0);
  EXPECT_EQ(edit.AddKey(0, 3), -1);
  // Moving the first key to time 2 puts it behind the key at time 1, hence the new index 1. Time 0
  // now lies before the first key and gives its value, 10.
  EXPECT_EQ(edit.MoveKey(0, {2, 20, 0, 0}), 1);
  EXPECT_FLOAT_EQ(edit.Evaluate(0), 10);
}
