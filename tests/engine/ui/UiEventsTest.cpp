// Pointer input through the hit test: clicks, blockers, drags, scrolls, event
// triggers, toggles, sliders and text input.
#include <string>
#include <vector>

#include "UiTestUtil.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

// A button in the middle of the screen and a full-screen cover drawn after it.
const char* kPanel = R"({
  "name": "Panel",
  "components": [{"kind": "Canvas"}],
  "children": [
    {"name": "Button", "components": [
      {"kind": "RectTransform", "sizeDelta": [200, 80]}, {"kind": "Image"}, {"kind": "Button"}],
     "children": [{"name": "Label", "components": [{"kind": "Text", "text": "OK"}]}]},
    {"name": "Cover", "active": false, "components": [
      {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"kind": "Image", "color": [0, 0, 0, 0.5]}]}
  ]
})";

// The listener captures this, so a Clicks object has to stay at its address and outlive the last
// frame that can click the button. The tests keep it as a local beside the panel and run no frame
// after it goes out of scope.
struct Clicks {
  int count = 0;
  void Attach(GameObject* button) { button->GetComponent<Button>()->onClick->AddListener([this] { ++count; }); }
};

}  // namespace

// The button names no anchors, so it sits at the centre of the 1136 x 640 canvas: 1136 / 2 = 568
// and 640 / 2 = 320. The raw coordinates in the other tests of this panel rely on that.
TEST_F(UiTest, ClickAtTheButtonsScreenPositionRunsItsListenersOnce) {
  GameObject* panel = Build(kPanel);
  GameObject* button = panel->Find("Button");
  Clicks clicks;
  clicks.Attach(button);
  EXPECT_NEAR(ScreenCenterOf(button).x, 568, 1e-3);
  EXPECT_NEAR(ScreenCenterOf(button).y, 320, 1e-3);

  ClickOn(button);
  EXPECT_EQ(clicks.count, 1);
  // The label is hit first; the click reaches the button above it.
  ClickOn(panel->Find("Button/Label"));
  EXPECT_EQ(clicks.count, 2);
  // Outside the button nothing is clicked.
  Input::Click({568 + 101, 320});
  // Input calls are handled by the next frame, so the count may be checked only after it. The
  // button is 200 wide about x = 568 and ends at 668, so the click at 669 misses it by one unit.
  Engine::Frame(0.02f);
  EXPECT_EQ(clicks.count, 2);
}

// Each case changes one thing about the panel and then clicks once at the screen's centre, where
// button, label and cover overlap. The cover starts inactive, so the cases about it have to show
// it first.
TEST_F(UiTest, WhatIsInFrontDecidesWhetherTheClickArrives) {
  struct Case {
    const char* what;
    // A plain function pointer, so the setup lambdas can't capture anything; what they change has
    // to be reached through the panel.
    void (*setup)(GameObject* panel);
    int expected;
  };
  const Case cases[] = {
      {"cover shown", [](GameObject* p) { p->Find("Cover")->SetActive(true); }, 0},
      {"cover not a raycast target",
       [](GameObject* p) {
         p->Find("Cover")->SetActive(true);
         // The cover is still drawn over the button, but the hit test passes it by.
         p->Find("Cover")->GetComponent<Image>()->raycastTarget = false;
       },
       1},
      {"cover's graphic disabled",
       [](GameObject* p) {
         p->Find("Cover")->SetActive(true);
         p->Find("Cover")->GetComponent<Image>()->SetEnabled(false);
       },
       1},
      {"cover in a group that lets rays through",
       [](GameObject* p) {
         p->Find("Cover")->SetActive(true);
         // The group sits on the cover itself, so the button keeps receiving rays. The
         // interactable case further down puts its group on the panel instead, above the button,
         // and blocks the click.
         p->Find("Cover")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       1},
      {"cover drawn first",
       [](GameObject* p) {
         p->Find("Cover")->SetActive(true);
         // Later siblings are drawn on top. Moving the cover to the front of the child list puts
         // it beneath the button, which then gets the click although the cover is active and a
         // raycast target.
         p->Find("Cover")->transform().SetAsFirstSibling();
       },
       1},
      {"button not interactable", [](GameObject* p) { p->Find("Button")->GetComponent<Button>()->interactable = false; },
       0},
      {"group above not interactable",
       [](GameObject* p) { p->AddComponent<CanvasGroup>()->interactable = false; }, 0},
      {"button inactive", [](GameObject* p) { p->Find("Button")->SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    // A fresh engine and panel for every case, so that a cover shown or a group added by one case
    // can't decide the next. The kinds are registered before Build, whose description names them.
    Engine::Reset();
    RegisterUiKinds();
    GameObject* panel = Build(kPanel);
    Clicks clicks;
    clicks.Attach(panel->Find("Button"));
    // The setup runs after the listener is attached and before the click, with no frame in
    // between, so the change has to count in the very frame that handles the click.
    c.setup(panel);
    Input::Click({568, 320});
    Engine::Frame(0.02f);
    EXPECT_EQ(clicks.count, c.expected) << c.what;
  }
}

// The names run against the order: Back has sortingOrder 5 and lies over Front with 1. Back is
// also built first, so creation order can't explain the result either.
TEST_F(UiTest, HitTestListsGraphicsTopmostFirstAcrossCanvasesBySortingOrder) {
  GameObject* back = Build(R"({"name": "Back", "components": [{"kind": "Canvas", "sortingOrder": 5}],
    "children": [{"name": "B", "components": [{"kind": "Image"}]}]})");
  GameObject* front = Build(R"({"name": "Front", "components": [{"kind": "Canvas", "sortingOrder": 1}],
    "children": [{"name": "F", "components": [{"kind": "Image"}]}]})");
  auto hits = EventSystem::RaycastAll({568, 320});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.Get(), back->Find("B"));
  EXPECT_EQ(hits[1].gameObject.Get(), front->Find("F"));
  EXPECT_GT(hits[0].depth, hits[1].depth);
  // An image without a RectTransform of its own is 100 x 100 about the centre, here x 518 to 618
  // and y 270 to 370, so (10, 10) is on neither canvas. RaycastAll answers at once, without a
  // frame.
  EXPECT_TRUE(EventSystem::RaycastAll({10, 10}).empty());

  // Unlike RaycastAll, IsPointerOverGameObject speaks of the pointer's own position, so a move has
  // to be handled by a frame before the answer changes.
  Input::MouseMove({568, 320});
  Engine::Frame(0.02f);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  Input::MouseMove({10, 10});
  Engine::Frame(0.02f);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(Input::LastPointerPosition().x, 10);
}

// The description lists PointerDown twice to show that both entries run for a single press. The
// drag entries are added from code afterwards, so the test covers both ways of filling the trigger
// list.
TEST_F(UiTest, PressReleaseAndDragReachTriggersWithThePressedObjectSelected) {
  GameObject* panel = Build(R"({"name": "Panel", "components": [{"kind": "Canvas"}],
    "children": [{"name": "Slot", "components": [
      {"kind": "RectTransform", "sizeDelta": [100, 100]}, {"kind": "Image"},
      {"kind": "EventTrigger", "entries": ["PointerDown", "PointerDown", "PointerUp"]}]}]})");
  GameObject* slot = panel->Find("Slot");
  auto* trigger = slot->GetComponent<EventTrigger>();
  std::vector<std::string> log;
  // The entry is taken by reference so that the listener lands on the stored entry, while its kind
  // is copied into the listener. The loop runs before the drag entries are added, so just the
  // three loaded ones log the kind and the selected object.
  for (auto& e : trigger->triggers)
    e.callback.AddListener([&log, kind = e.eventID](BaseEventData& d) {
      log.push_back(std::to_string(static_cast<int>(kind)) + ":" +
                    (d.selectedObject() ? d.selectedObject()->Name() : std::string("none")));
    });
  // The three loaded entries hold indices 0 to 2, so these become 3, 4 and 5. The listeners below
  // are attached by index and depend on this order.
  trigger->triggers.push_back({EventTriggerType::BeginDrag, {}});
  trigger->triggers.push_back({EventTriggerType::Drag, {}});
  trigger->triggers.push_back({EventTriggerType::EndDrag, {}});
  std::vector<Vector2> drags;
  trigger->triggers[3].callback.AddListener([&](BaseEventData&) { log.push_back("begin"); });
  // Listeners receive the base event type. The downcast is valid because drag events carry pointer
  // data; an event without it must not be cast this way.
  trigger->triggers[4].callback.AddListener(
      [&](BaseEventData& d) { drags.push_back(static_cast<PointerEventData&>(d).position); });
  trigger->triggers[5].callback.AddListener([&](BaseEventData& d) {
    log.push_back("end from " + std::to_string(static_cast<int>(static_cast<PointerEventData&>(d).pressPosition.x)));
  });

  Input::MouseDown({568, 320});
  Engine::Frame(0.02f);
  // PointerDown has the value 2 and PointerUp the value 3. The slot is already the selected object
  // when the press handlers run, so both entries log its name.
  EXPECT_EQ(log, (std::vector<std::string>{"2:Slot", "2:Slot"}));
  // Below the drag threshold nothing is dragged.
  Input::MouseMove({572, 320});
  // The pointer has moved 572 - 568 = 4 units from the press, which isn't yet a drag. The button
  // stays down, so the next move is still measured from the same press.
  Engine::Frame(0.02f);
  EXPECT_TRUE(drags.empty());
  Input::MouseMove({600, 320});
  Input::MouseUp({650, 320});
  Engine::Frame(0.02f);
  // Both inputs are handled in one frame, yet neither is lost: the move to 600 starts the drag and
  // gives the first position, the release at 650 gives the second.
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_EQ(drags[1].x, 650);
  // The slot ends at x = 618, so the release at 650 is outside it; the pressed object still gets
  // PointerUp and EndDrag. PointerUp comes before EndDrag, and pressPosition stays at 568
  // throughout the drag.
  EXPECT_EQ(log, (std::vector<std::string>{"2:Slot", "2:Slot", "begin", "3:Slot", "end from 568"}));
  // Pressing outside every selectable clears the selection.
  Input::Click({5, 5});
  Engine::Frame(0.02f);
  EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
}

TEST_F(UiTest, ReleasingAwayFromThePressedButtonIsNoClickAndTouchesClickToo) {
  GameObject* panel = Build(kPanel);
  Clicks clicks;
  clicks.Attach(panel->Find("Button"));
  Input::MouseDown({568, 320});
  // The button ends at x = 668, so this release lies outside it. A click needs press and release
  // on the same button.
  Input::MouseUp({900, 320});
  Engine::Frame(0.02f);
  EXPECT_EQ(clicks.count, 0);
  Input::TouchDown(3, {560, 330});
  Engine::Frame(0.02f);
  EXPECT_EQ(Input::TouchCount(), 1);
  // GetTouch takes a position in the current list, not the finger's id: finger 3 is the sole touch
  // and so has index 0.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::TouchUp(3, {561, 330});
  Engine::Frame(0.02f);
  EXPECT_EQ(clicks.count, 1);
  // A lifted touch can still be read in the frame that handled its release, so that code can see
  // the Ended phase. The following frame drops it.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Engine::Frame(0.02f);
  EXPECT_EQ(Input::TouchCount(), 0);
}

// The view is 300 x 200 about the centre, so it spans y 220 to 420. The content is 600 high and
// hangs from the view's top edge, which leaves 600 - 200 = 400 units to scroll; its anchored y
// runs from 0 at the top to 400 at the end.
TEST_F(UiTest, ScrollViewMovesItsContentByDragAndWheelWithinItsBounds) {
  GameObject* panel = Build(R"({"name": "Panel", "components": [{"kind": "Canvas"}],
    "children": [{"name": "Scroll View", "components": [
        {"kind": "RectTransform", "sizeDelta": [300, 200]}, {"kind": "Image"}, {"kind": "RectMask2D"},
        {"kind": "ScrollRect", "content": "Content", "horizontal": false, "movementType": "Clamped"}],
      "children": [{"name": "Content", "components": [
        {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 600]}],
        "children": [{"name": "Row", "components": [
          {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
           "sizeDelta": [0, 100], "anchoredPosition": [0, -150]}, {"kind": "Image"}]}]}]}]})");
  GameObject* view = panel->Find("Scroll View");
  auto* scroll = view->GetComponent<ScrollRect>();
  auto* content = panel->Find("Scroll View/Content")->GetComponent<RectTransform>();
  std::vector<float> changes;
  scroll->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v.y); });
  Engine::Frame(0.02f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
  // The row reaches below the view (y 170 to 270, the view ends at 220): its clipped part is not hit.
  auto inside = EventSystem::RaycastAll({568, 250});
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(inside.front().gameObject.Get(), panel->Find("Scroll View/Content/Row"));
  // At y = 200 the point is on the row's own rectangle but below the view's lower edge at 220. The
  // view's image doesn't reach there either, so the list is empty.
  EXPECT_TRUE(EventSystem::RaycastAll({568, 200}).empty());

  Input::Drag({568, 300}, {568, 450}, 5);
  Engine::Frame(0.02f);
  // The content follows the full 150 units of the drag; nothing is taken off for the drag
  // threshold.
  EXPECT_NEAR(content->AnchoredPosition().y, 150, 1e-3);
  // Clamped: dragging far beyond the end stops at the end.
  Input::Drag({568, 300}, {568, 900}, 5);
  Engine::Frame(0.02f);
  // Unclamped, this would be 150 + 600 = 750. The range ends at 400, where the normalized position
  // is 0.
  EXPECT_NEAR(content->AnchoredPosition().y, 400, 1e-3);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
  Input::Scroll({568, 320}, {0, 50});
  Engine::Frame(0.02f);
  EXPECT_NEAR(content->AnchoredPosition().y, 350, 1e-3);
  // At least one change for each of the two drags and the wheel. A drag may report several steps,
  // so the exact number is left open.
  ASSERT_GE(changes.size(), 3u);
  // The wheel took the content back from 400 to 350, and the normalized position counts from the
  // bottom: 1 - 350 / 400 = 0.125.
  EXPECT_NEAR(changes.back(), 0.125f, 1e-4);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
}

TEST_F(UiTest, TogglesInAGroupAndSlidersFollowClicks) {
  // References are paths from the object that holds the component: ".." is the panel with the
  // group, "Check" a child. The check mark is no raycast target, so it can't take the hit from its
  // toggle.
  GameObject* panel = Build(R"({"name": "Panel", "components": [{"kind": "Canvas"}, {"kind": "ToggleGroup"}],
    "children": [
      {"name": "A", "components": [{"kind": "RectTransform", "sizeDelta": [50, 50], "anchoredPosition": [-200, 0]},
        {"kind": "Image"}, {"kind": "Toggle", "group": "..", "isOn": true, "graphic": "Check"}],
       "children": [{"name": "Check", "components": [{"kind": "Image", "raycastTarget": false}]}]},
      {"name": "B", "components": [{"kind": "RectTransform", "sizeDelta": [50, 50], "anchoredPosition": [-100, 0]},
        {"kind": "Image"}, {"kind": "Toggle", "group": ".."}]},
      {"name": "Slider", "components": [{"kind": "RectTransform", "sizeDelta": [400, 20], "anchoredPosition": [200, 0]},
        {"kind": "Image"}, {"kind": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "fillRect": "Fill"}],
       "children": [{"name": "Fill", "components": [{"kind": "RectTransform"}]}]}]})");
  auto* a = panel->Find("A")->GetComponent<Toggle>();
  auto* b = panel->Find("B")->GetComponent<Toggle>();
  std::vector<std::string> changes;
  // A was switched on while loading, before this listener existed, so its starting state isn't in
  // the log.
  a->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("A") + (on ? "1" : "0")); });
  b->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("B") + (on ? "1" : "0")); });
  ClickOn(panel->Find("B"));
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(a->IsOn());
  EXPECT_EQ(panel->Find("A/Check")->GetComponent<Image>()->CanvasRendererAlpha(), 0);
  // The group keeps one toggle on: clicking the one that is on changes nothing.
  ClickOn(panel->Find("B"));
  EXPECT_TRUE(b->IsOn());
  // The toggle that gives way reports before the one that was clicked, and the second click on B
  // adds no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"A0", "B1"}));

  auto* slider = panel->Find("Slider")->GetComponent<Slider>();
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // 3/4 along the slider's 400 units, from its left edge at x = 568.
  Input::Click({568 + 300 + 1, 320});
  // The extra unit keeps the value off exactly 7.5, so the expected result doesn't depend on how
  // halves are rounded.
  Engine::Frame(0.02f);
  EXPECT_EQ(slider->Value(), 8);  // 7.525 rounds to 8
  // The fill follows the rounded value, 8 / 10 = 0.8, not the clicked fraction 0.7525.
  EXPECT_NEAR(panel->Find("Slider/Fill")->GetComponent<RectTransform>()->AnchorMax().x, 0.8f, 1e-5);
  slider->SetValue(12);
  EXPECT_EQ(slider->Value(), 10);
  // Setting the value from code notifies listeners as a click does, and they get the clamped 10
  // rather than the 12 that was passed.
  EXPECT_EQ(values, (std::vector<float>{8, 10}));
}

TEST_F(UiTest, TypedTextGoesThroughTheValidatorAndTheLimitCharacterByCharacter) {
  GameObject* panel = Build(R"({"name": "Panel", "components": [{"kind": "Canvas"}],
    "children": [{"name": "Name", "components": [{"kind": "RectTransform", "sizeDelta": [300, 40]}, {"kind": "Image"},
        {"kind": "InputField", "characterLimit": 5, "textComponent": "Text", "placeholder": "Hint"}],
      "children": [{"name": "Text", "components": [{"kind": "Text", "raycastTarget": false}]},
                   {"name": "Hint", "components": [{"kind": "Text", "text": "name", "raycastTarget": false}]}]}]})");
  auto* field = panel->Find("Name")->GetComponent<InputField>();
  std::vector<std::string> seen;
  // The validator gets the text so far, the insert position and the new character, and returns the
  // character to insert. Returning 0 refuses it, which is how spaces are dropped here.
  field->onValidateInput = [&](const std::string& text, int index, char32_t c) -> char32_t {
    seen.push_back(text + "@" + std::to_string(index));
    return c == U' ' ? 0 : c;
  };
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  // Typing before the field has focus goes nowhere.
  Input::TypeText("x");
  Engine::Frame(0.02f);
  // Text typed without focus is discarded, not kept for later: the x doesn't turn up after the
  // field is clicked.
  EXPECT_EQ(field->GetText(), "");

  ClickOn(panel->Find("Name"));
  EXPECT_TRUE(field->IsFocused());
  Input::TypeText("名 字ab\bcdef");
  Engine::Frame(0.02f);
  // The space is refused, the backspace removes b, and c and d bring the text to five characters,
  // so e and f no longer fit. The limit counts characters, not bytes: each of the two Chinese
  // characters takes three bytes in UTF-8.
  EXPECT_EQ(field->GetText(), "名字acd");
  EXPECT_EQ(panel->Find("Name/Text")->GetComponent<Text>()->text, "名字acd");
  EXPECT_FALSE(panel->Find("Name/Hint")->GetComponent<Text>()->Enabled());
  // The validator saw every character, also the ones the limit then refused.
  EXPECT_EQ(seen.size(), 9u);
  // Ten characters were typed, but the backspace doesn't go through the validator, which leaves
  // nine calls. The second is the space, offered at index 1; the index counts characters too, as a
  // byte index would be 3.
  EXPECT_EQ(seen[1], "名@1");
  Input::TypeText("\n");
  Engine::Frame(0.02f);
  EXPECT_FALSE(field->IsFocused());
  // The newline ends the edit instead of entering the text, and the listener gets the final text
  // once.
  EXPECT_EQ(ended, (std::vector<std::string>{"名字acd"}));
}

TEST_F(UiTest, CameraCanvasIsHitThroughItsCamera) {
  GameObject* camObject = GameObject::Create("UICamera");
  // The camera is off the origin on every axis, so the positions below come out right only if the
  // canvas is placed relative to it.
  camObject->transform().SetPosition({10, 20, -50});
  auto* cam = camObject->AddComponent<Camera>();
  cam->fieldOfView = 60;
  GameObject* panel = Build(kPanel);
  auto* canvas = panel->GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 10;
  Clicks clicks;
  clicks.Attach(panel->Find("Button"));
  const Vector2 centre = ScreenCenterOf(panel->Find("Button"));
  EXPECT_NEAR(centre.x, 568, 0.05);
  EXPECT_NEAR(centre.y, 320, 0.05);
  // The canvas stands planeDistance in front of the camera: -50 + 10 = -40.
  EXPECT_NEAR(panel->transform().Position().z, -40, 1e-3);
  // Seen through the camera, the button still covers 100 pixels to either side of the centre and
  // 40 above and below. This click is inside both limits; the next one, at 110, is outside.
  Input::Click({568 + 90, 320 + 30});
  Engine::Frame(0.02f);
  EXPECT_EQ(clicks.count, 1);
  Input::Click({568 + 110, 320});
  Engine::Frame(0.02f);
  EXPECT_EQ(clicks.count, 1);
}
