// Where built rectangles land: a child's anchors are fractions of its parent's rectangle, whatever
// the parent's pivot, and a child that names no anchored position sits at its anchor point.
#include <string>

#include "UiTestUtil.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-3f;

struct ParentCase {
  const char* pivot;
  Vector2 min;  // the 400 x 200 parent's lower-left corner on the 1136 x 640 overlay canvas
};

struct ChildCase {
  const char* name;
  const char* rect;  // the child's RectTransform keys
  Vector2 min, max;  // expected corners, relative to the parent's lower-left corner
};

const ParentCase kParents[] = {
    {"[0, 0]", {568, 320}},
    {"[0.5, 0.5]", {368, 220}},
    {"[1, 1]", {168, 120}},
    {"[0.5, 1]", {368, 120}},
};

const ChildCase kChildren[] = {
    {"PointDefault", R"("sizeDelta": [100, 50])", {150, 75}, {250, 125}},
    {"PointMoved", R"("sizeDelta": [100, 50], "anchoredPosition": [30, -20])", {180, 55}, {280, 105}},
    {"PointCorner", R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50],
                       "anchoredPosition": [-10, -10])",
     {290, 140}, {390, 190}},
    {"PointLowerLeftPivot", R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [60, 40])",
     {0, 0}, {60, 40}},
    {"Stretch", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10])", {10, 5}, {390, 195}},
    {"StretchFull", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])", {0, 0}, {400, 200}},
    {"StretchMoved", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10],
                        "anchoredPosition": [30, -20])",
     {40, -15}, {420, 175}},
    {"BottomStrip", R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 40])", {0, 0},
     {400, 40}},
    {"Offsets", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 20], "offsetMax": [-30, -40])",
     {10, 20}, {370, 160}},
};

std::string Description(const ParentCase& parent) {
  std::string children;
  for (const ChildCase& c : kChildren) {
    if (!children.empty()) children += ",";
    children += R"({"name": ")" + std::string(c.name) + R"(", "components": [{"kind": "RectTransform", )" + c.rect +
                R"(}, {"kind": "Image"}]})";
  }
  // Without a listed rectangle a graphic adds its own: it too starts at the anchors' centre.
  children += R"(, {"name": "GraphicOnly", "components": [{"kind": "Image"}]})";
  return R"({"name": "Root", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Parent", "components": [{"kind": "RectTransform", "sizeDelta": [400, 200], "pivot": )" +
         std::string(parent.pivot) + R"(}], "children": [)" + children + "]}]}";
}

void ExpectCorners(const GameObject* g, Vector2 min, Vector2 max, const std::string& what) {
  ASSERT_NE(g, nullptr) << what;
  const auto corners = g->GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, min.x, kEps) << what;
  EXPECT_NEAR(corners[0].y, min.y, kEps) << what;
  EXPECT_NEAR(corners[2].x, max.x, kEps) << what;
  EXPECT_NEAR(corners[2].y, max.y, kEps) << what;
  // The hit test sees the same rectangle the drawing does.
  const Vector2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*g->GetComponent<RectTransform>(), centre, nullptr))
      << what;
}

}  // namespace

TEST_F(UiTest, ChildCornersFollowTheParentsRectangleWhateverItsPivot) {
  for (const ParentCase& p : kParents) {
    Engine::Reset();
    RegisterUiKinds();
    GameObject* root = Build(Description(p));
    const std::string under = std::string("parent pivot ") + p.pivot;
    ExpectCorners(root->Find("Parent"), p.min, p.min + Vector2{400, 200}, under);
    for (const ChildCase& c : kChildren)
      ExpectCorners(root->Find(std::string("Parent/") + c.name), p.min + c.min, p.min + c.max, under + ", " + c.name);
    ExpectCorners(root->Find("Parent/GraphicOnly"), p.min + Vector2{150, 50}, p.min + Vector2{250, 150},
                  under + ", GraphicOnly");
  }
}

TEST_F(UiTest, ChildrenKeepTheirPlaceWhenTheParentsPivotOrSizeChangesLater) {
  GameObject* root = Build(Description(kParents[1]));
  auto* parent = root->Find("Parent")->GetComponent<RectTransform>();
  // The pivot moves the parent's rectangle about its anchored position; the children ride along.
  parent->SetPivot({0, 1});
  parent->SetSizeDelta({800, 400});
  const Vector2 min{568, 320 - 400};
  ExpectCorners(root->Find("Parent"), min, min + Vector2{800, 400}, "parent");
  ExpectCorners(root->Find("Parent/StretchFull"), min, min + Vector2{800, 400}, "StretchFull");
  ExpectCorners(root->Find("Parent/PointDefault"), min + Vector2{350, 175}, min + Vector2{450, 225}, "PointDefault");
  ExpectCorners(root->Find("Parent/PointCorner"), min + Vector2{690, 340}, min + Vector2{790, 390}, "PointCorner");
  EXPECT_NEAR(root->Find("Parent/PointDefault")->GetComponent<RectTransform>()->AnchoredPosition().y, 0, kEps);
}
