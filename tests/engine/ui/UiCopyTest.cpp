// Copies of live UI objects: the subtree rebuilt from the settings it was loaded with, the
// present state of rectangles, graphics and texts taken over, references resolved inside
// the copy, and listeners added by code left behind.
#include "UiTestUtil.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

class UiCopyTest : public UiTest {};

TEST_F(UiCopyTest, ACopyHasTheTreeAndThePresentStateOfItsOriginal) {
  GameObject* panel = Build(R"({"name": "Panel", "components": [{"kind": "Canvas"}], "children": [
    {"name": "Button_Go", "layer": 5, "components": [
       {"kind": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [10, 20]},
       {"kind": "Image", "color": [1, 0, 0, 1]},
       {"kind": "Button", "targetGraphic": "."}],
     "children": [
       {"name": "Label", "components": [{"kind": "Text", "text": "Go", "fontSize": 20}]},
       {"name": "Badge", "active": false, "components": [{"kind": "Image"}]}]}]})");
  GameObject* button = panel->Find("Button_Go");
  // Changed by code after loading.
  button->GetComponent<RectTransform>()->SetSizeDelta({240, 110});
  button->GetComponent<Image>()->color = Color(0, 1, 0, 0.5f);
  button->Find("Label")->GetComponent<Text>()->text = "Quick match";
  int clicks = 0;
  button->GetComponent<Button>()->onClick->AddListener([&] { ++clicks; });

  GameObject* copy = Resources::Instantiate(*button, panel);
  EXPECT_EQ(copy->Name(), "Button_Go(Clone)");
  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_EQ(copy->Parent(), panel);
  EXPECT_EQ(copy->GetComponent<RectTransform>()->SizeDelta(), Vector2(240, 110));
  EXPECT_EQ(copy->transform().Position(), button->transform().Position());
  EXPECT_EQ(copy->GetComponent<Image>()->color, Color(0, 1, 0, 0.5f));
  ASSERT_NE(copy->Find("Label"), nullptr);
  EXPECT_EQ(copy->Find("Label")->GetComponent<Text>()->text, "Quick match");
  EXPECT_EQ(copy->Find("Label")->GetComponent<Text>()->fontSize, 20);
  ASSERT_NE(copy->Find("Badge"), nullptr);
  EXPECT_FALSE(copy->Find("Badge")->ActiveSelf());
  // Its own graphic, not the original's; its own click event, without the code's listener.
  auto* copied = copy->GetComponent<Button>();
  EXPECT_EQ(copied->targetGraphic.Get(), copy->GetComponent<Image>());
  EXPECT_NE(copied->onClick, button->GetComponent<Button>()->onClick);
  EXPECT_EQ(copied->onClick->ListenerCount(), 0);

  // A copy of the copy works the same way.
  GameObject* second = Resources::Instantiate(*copy, panel);
  EXPECT_EQ(second->Name(), "Button_Go(Clone)(Clone)");
  EXPECT_EQ(second->Find("Label")->GetComponent<Text>()->text, "Quick match");
  EXPECT_EQ(clicks, 0);
}

}  // namespace
