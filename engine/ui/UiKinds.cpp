/*
 * Lets UI templates build components from JSON: each kind name is registered with a function that
 * applies its settings, and some types also get a copier that carries live state to a copy. Keys
 * are optional, and one left out keeps what the component has. Functions for derived types run the
 * base function first, then read their own keys. A missing resource or an unknown name throws,
 * which leaves the settings read so far in place. RegisterUiKinds has to run before a template
 * naming these kinds is loaded.
 */
#include "engine/ui/UiKinds.h"

#include <typeindex>

#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiJson.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace uijson;

// Kinds whose component an object may already carry (added by another kind) are got, not added twice.
template <class T>
void RegisterShared(const std::string& kind, void (*apply)(T&, const json&)) {
  ComponentRegistry::Register(
      kind,
      [apply](GameObject& owner, const json& settings) -> Component* {
        // The settings go to a component found on the object as well as to a new one; on a found
        // one, keys left out keep their present values.
        T* c = owner.GetOrAddComponent<T>();
        apply(*c, settings);
        return c;
      },
      std::type_index(typeid(T)));
}

template <class T>
void Register(const std::string& kind, void (*apply)(T&, const json&)) {
  ComponentRegistry::RegisterKind<T>(kind, apply);
}

void ApplyRect(RectTransform& rt, const json& j) {
  Vector2 v;
  // Each read is guarded by contains, as operator[] on a const json must not be given a missing
  // key. The order is the code's, not the template's: anchors and pivot, then size and position,
  // then the offsets, which are set last and against the final anchors.
  if (j.contains("anchorMin")) rt.SetAnchorMin(JsonVector2(j["anchorMin"], rt.AnchorMin()));
  if (j.contains("anchorMax")) rt.SetAnchorMax(JsonVector2(j["anchorMax"], rt.AnchorMax()));
  if (j.contains("pivot")) rt.SetPivot(JsonVector2(j["pivot"], rt.Pivot()));
  if (j.contains("sizeDelta")) rt.SetSizeDelta(JsonVector2(j["sizeDelta"], rt.SizeDelta()));
  if (j.contains("anchoredPosition")) {
    const auto& p = j["anchoredPosition"];
    // [10, 20, 5] sets all three coordinates; [10, 20], or a form that is not a list, goes to the
    // two-dimensional setter.
    if (p.is_array() && p.size() >= 3) rt.SetAnchoredPosition3D(JsonVector3(p));
    else rt.SetAnchoredPosition(JsonVector2(p));
  }
  if (j.contains("offsetMin")) rt.SetOffsetMin(JsonVector2(j["offsetMin"]));
  if (j.contains("offsetMax")) rt.SetOffsetMax(JsonVector2(j["offsetMax"]));
  (void)v;
}

void ApplyCanvas(Canvas& c, const json& j) {
  GetEnabled(j, c);
  // An integer is also accepted and cast as it is. An unknown name throws, and the keys below are
  // then not read.
  GetEnum(j, "renderMode", c.renderMode,
          {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
           {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
           {"WorldSpace", RenderMode::WorldSpace}});
  GetRef(j, "worldCamera", *c.gameObject(), c.worldCamera);
  Get(j, "planeDistance", c.planeDistance);
  Get(j, "sortingOrder", c.sortingOrder);
  Get(j, "overrideSorting", c.overrideSorting);
  Get(j, "scaleFactor", c.scaleFactor);
}

void ApplyScaler(CanvasScaler& s, const json& j) {
  GetEnabled(j, s);
  GetEnum(j, "uiScaleMode", s.uiScaleMode,
          {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
           {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
  GetVector2(j, "referenceResolution", s.referenceResolution);
  GetEnum(j, "screenMatchMode", s.screenMatchMode,
          {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
           {"Expand", CanvasScaler::ScreenMatchMode::Expand},
           {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
  Get(j, "matchWidthOrHeight", s.matchWidthOrHeight);
  Get(j, "scaleFactor", s.scaleFactor);
}

void ApplyGroup(CanvasGroup& g, const json& j) {
  GetEnabled(j, g);
  // Get skips a null like a missing key, so "alpha": null keeps the present alpha; a string there
  // throws.
  Get(j, "alpha", g.alpha);
  Get(j, "interactable", g.interactable);
  Get(j, "blocksRaycasts", g.blocksRaycasts);
  Get(j, "ignoreParentGroups", g.ignoreParentGroups);
}

void ApplyGraphic(Graphic& g, const json& j) {
  GetEnabled(j, g);
  GetColor(j, "color", g.color);
  Get(j, "raycastTarget", g.raycastTarget);
  // A material key that is not a string is ignored, but a name that does not load is an error. The
  // throw also skips maskable and the caller's own keys.
  if (auto it = j.find("material"); it != j.end() && it->is_string()) {
    g.material = Resources::Load<Material>(it->get<std::string>());
    if (!g.material) throw std::runtime_error("missing material " + it->get<std::string>());
  }
  if (auto* m = dynamic_cast<MaskableGraphic*>(&g)) Get(j, "maskable", m->maskable);
}

void ApplyImage(Image& i, const json& j) {
  ApplyGraphic(i, j);
  if (auto it = j.find("sprite"); it != j.end() && it->is_string()) {
    i.sprite = Resources::Load<Sprite>(it->get<std::string>());
    if (!i.sprite) throw std::runtime_error("missing sprite " + it->get<std::string>());
  }
  GetEnum(j, "type", i.type,
          {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Tiled", Image::Type::Tiled},
           {"Filled", Image::Type::Filled}});
  GetEnum(j, "fillMethod", i.fillMethod,
          {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
           {"Radial90", Image::FillMethod::Radial90}, {"Radial180", Image::FillMethod::Radial180},
           {"Radial360", Image::FillMethod::Radial360}});
  // contains is true for a null value too, so a null fillAmount throws here, where Get would skip
  // it.
  if (j.contains("fillAmount")) i.SetFillAmount(j["fillAmount"].get<float>());
  Get(j, "fillOrigin", i.fillOrigin);
  Get(j, "fillClockwise", i.fillClockwise);
  Get(j, "preserveAspect", i.preserveAspect);
}

void ApplyRawImage(RawImage& i, const json& j) {
  ApplyGraphic(i, j);
  Get(j, "texture", i.texture);
  // Only a list of exactly four entries is taken, in list order; another shape leaves uvRect as it
  // is.
  if (auto it = j.find("uvRect"); it != j.end() && it->is_array() && it->size() == 4)
    i.uvRect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

// Shared by text alignment and the child alignment of layout groups. At namespace scope the list's
// backing array lives as long as the program, so any function here can hand it to GetEnum.
const std::initializer_list<std::pair<const char*, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

void ApplyText(Text& t, const json& j) {
  ApplyGraphic(t, j);
  Get(j, "text", t.text);
  Get(j, "font", t.font);
  Get(j, "fontSize", t.fontSize);
  GetEnum(j, "alignment", t.alignment, kAnchors);
  Get(j, "supportRichText", t.supportRichText);
  Get(j, "lineSpacing", t.lineSpacing);
}

void ApplyRectMask(RectMask2D& m, const json& j) { GetEnabled(j, m); }
void ApplyMask(Mask& m, const json& j) {
  GetEnabled(j, m);
  Get(j, "showMaskGraphic", m.showMaskGraphic);
}

void ApplySelectable(Selectable& s, const json& j) {
  GetEnabled(j, s);
  Get(j, "interactable", s.interactable);
  GetRef(j, "targetGraphic", *s.gameObject(), s.targetGraphic);
}

void ApplyButton(Button& b, const json& j) { ApplySelectable(b, j); }

void ApplyToggle(Toggle& t, const json& j) {
  ApplySelectable(t, j);
  GetRef(j, "graphic", *t.gameObject(), t.graphic);
  if (auto it = j.find("group"); it != j.end() && it->is_string()) t.SetGroupPath(it->get<std::string>());
  // Read after the group, so that Set can find it once the path resolves: of two live toggles in
  // one group that both say true, the one applied later stays on and the other goes off. No
  // listener runs for either.
  if (auto it = j.find("isOn"); it != j.end()) t.SetIsOnWithoutNotify(it->get<bool>());
}

void ApplyToggleGroup(ToggleGroup& g, const json& j) {
  GetEnabled(j, g);
  Get(j, "allowSwitchOff", g.allowSwitchOff);
}

void ApplySlider(Slider& s, const json& j) {
  ApplySelectable(s, j);
  GetRef(j, "fillRect", *s.gameObject(), s.fillRect);
  GetRef(j, "handleRect", *s.gameObject(), s.handleRect);
  GetEnum(j, "direction", s.direction,
          {{"LeftToRight", Slider::Direction::LeftToRight}, {"RightToLeft", Slider::Direction::RightToLeft},
           {"BottomToTop", Slider::Direction::BottomToTop}, {"TopToBottom", Slider::Direction::TopToBottom}});
  // The range comes before the value, which is clamped to it. Read first, a value of 5 would be
  // cut to 1 by the default range of 0 to 1 and stay 1 when the maximum became 10. The setters for
  // the range and whole numbers notify if they move the value; the last line does not.
  if (j.contains("minValue")) s.SetMinValue(j["minValue"].get<float>());
  if (j.contains("maxValue")) s.SetMaxValue(j["maxValue"].get<float>());
  if (j.contains("wholeNumbers")) s.SetWholeNumbers(j["wholeNumbers"].get<bool>());
  if (j.contains("value")) s.SetValueWithoutNotify(j["value"].get<float>());
}

void ApplyScrollRect(ScrollRect& s, const json& j) {
  GetEnabled(j, s);
  GetRef(j, "content", *s.gameObject(), s.content);
  GetRef(j, "viewport", *s.gameObject(), s.viewport);
  Get(j, "horizontal", s.horizontal);
  Get(j, "vertical", s.vertical);
  GetEnum(j, "movementType", s.movementType,
          {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
           {"Elastic", ScrollRect::MovementType::Elastic},
           {"Clamped", ScrollRect::MovementType::Clamped}});
  Get(j, "scrollSensitivity", s.scrollSensitivity);
}

void ApplyInputField(InputField& f, const json& j) {
  ApplySelectable(f, j);
  GetRef(j, "textComponent", *f.gameObject(), f.textComponent);
  GetRef(j, "placeholder", *f.gameObject(), f.placeholder);
  Get(j, "characterLimit", f.characterLimit);
  GetEnum(j, "contentType", f.contentType,
          {{"Standard", InputField::ContentType::Standard},
           {"IntegerNumber", InputField::ContentType::IntegerNumber},
           {"DecimalNumber", InputField::ContentType::DecimalNumber},
           {"Alphanumeric", InputField::ContentType::Alphanumeric},
           {"Password", InputField::ContentType::Password},
           {"Pin", InputField::ContentType::Pin}});
  GetEnum(j, "lineType", f.lineType,
          {{"SingleLine", InputField::LineType::SingleLine},
           {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
           {"MultiLineNewline", InputField::LineType::MultiLineNewline}});
  Get(j, "readOnly", f.readOnly);
  // Read last, so the character limit, content type and line type are already set when the text
  // goes in.
  if (auto it = j.find("text"); it != j.end()) f.SetTextWithoutNotify(it->get<std::string>());
}

void ApplyLayoutGroup(LayoutGroup& g, const json& j) {
  GetEnabled(j, g);
  // [1, 2, 3, 4] means left, right, top, bottom, the same order as in the object form. In an
  // object a side left out becomes 0, not its present value: {"left": 5} gives 5, 0, 0, 0. Another
  // shape is ignored.
  if (auto it = j.find("padding"); it != j.end()) {
    if (it->is_array() && it->size() == 4)
      g.padding = {(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
    else if (it->is_object())
      g.padding = {it->value("left", 0), it->value("right", 0), it->value("top", 0), it->value("bottom", 0)};
  }
  GetEnum(j, "childAlignment", g.childAlignment, kAnchors);
}

void ApplyGrid(GridLayoutGroup& g, const json& j) { ApplyGridLayoutGroupSettings(g, j); }

}  // namespace

// Stands outside the unnamed namespace so that code in other files can call it; ApplyGrid passes
// the registered kind on to it.
void ApplyGridLayoutGroupSettings(GridLayoutGroup& g, const json& j) {
  ApplyLayoutGroup(g, j);
  GetEnum(j, "startCorner", g.startCorner,
          {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft}, {"UpperRight", GridLayoutGroup::Corner::UpperRight},
           {"LowerLeft", GridLayoutGroup::Corner::LowerLeft}, {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
  GetEnum(j, "startAxis", g.startAxis,
          {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
  GetVector2(j, "cellSize", g.cellSize);
  GetVector2(j, "spacing", g.spacing);
  GetEnum(j, "constraint", g.constraint,
          {{"Flexible", GridLayoutGroup::Constraint::Flexible},
           {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
           {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  Get(j, "constraintCount", g.constraintCount);
}

namespace {

void ApplyFitter(ContentSizeFitter& f, const json& j) {
  GetEnabled(j, f);
  // One list serves both axes. The named variable keeps its backing array alive until the function
  // returns.
  const std::initializer_list<std::pair<const char*, ContentSizeFitter::FitMode>> modes = {
      {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
      {"MinSize", ContentSizeFitter::FitMode::MinSize},
      {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
  GetEnum(j, "horizontalFit", f.horizontalFit, modes);
  GetEnum(j, "verticalFit", f.verticalFit, modes);
}

void ApplyTrigger(EventTrigger& t, const json& j) {
  GetEnabled(j, t);
  if (auto it = j.find("entries"); it != j.end() && it->is_array())
    for (const auto& e : *it) {
      // Entries are appended, so those already on the trigger stay, and applying the same settings
      // again adds them again. Only the event kind is filled in here. When an unknown name throws,
      // the entries before it remain.
      EventTrigger::Entry entry;
      const std::string name = e.get<std::string>();
      if (!EventTriggerTypeFromName(name, entry.eventID)) throw std::runtime_error("unknown event kind \"" + name + "\"");
      t.triggers.push_back(std::move(entry));
    }
}

// The present state that live copies take over (the rest comes from the loaded settings).
void CopyGraphic(const Graphic& from, Graphic& to) {
  to.color = from.color;
  to.raycastTarget = from.raycastTarget;
  to.material = from.material;
}

// Copiers read the live component field by field, so changes made since loading reach the copy.
// Types without a copier here, such as Toggle, Slider and InputField, get no live state from this
// function.
void RegisterCopiers() {
  ComponentRegistry::RegisterCopier<RectTransform>([](const RectTransform& from, RectTransform& to) {
    // Same order as in ApplyRect: anchors and pivot first, then size and position. The 3D position
    // is used so that the third coordinate is carried over too.
    to.SetAnchorMin(from.AnchorMin());
    to.SetAnchorMax(from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetSizeDelta(from.SizeDelta());
    to.SetAnchoredPosition3D(from.AnchoredPosition3D());
  });
  ComponentRegistry::RegisterCopier<Image>([](const Image& from, Image& to) {
    CopyGraphic(from, to);
    to.sprite = from.sprite;
    to.type = from.type;
    to.fillMethod = from.fillMethod;
    to.fillOrigin = from.fillOrigin;
    to.fillClockwise = from.fillClockwise;
    to.preserveAspect = from.preserveAspect;
    to.SetFillAmount(from.FillAmount());
  });
  ComponentRegistry::RegisterCopier<RawImage>([](const RawImage& from, RawImage& to) {
    CopyGraphic(from, to);
    to.texture = from.texture;
    // ApplyRawImage reads no key for mainTexture, so the settings alone would not bring it to the
    // copy.
    to.mainTexture = from.mainTexture;
    to.uvRect = from.uvRect;
  });
  ComponentRegistry::RegisterCopier<Text>([](const Text& from, Text& to) {
    CopyGraphic(from, to);
    to.text = from.text;
    to.font = from.font;
    to.fontSize = from.fontSize;
    to.alignment = from.alignment;
    to.supportRichText = from.supportRichText;
    to.lineSpacing = from.lineSpacing;
  });
  ComponentRegistry::RegisterCopier<CanvasGroup>([](const CanvasGroup& from, CanvasGroup& to) {
    to.alpha = from.alpha;
    to.interactable = from.interactable;
    to.blocksRaycasts = from.blocksRaycasts;
    to.ignoreParentGroups = from.ignoreParentGroups;
  });
}

}  // namespace

void RegisterUiKinds() {
  RegisterCopiers();
  // The one kind registered as shared: an object that already has a RectTransform gets the
  // settings on that one instead of a second.
  RegisterShared<RectTransform>("RectTransform", ApplyRect);
  Register<Canvas>("Canvas", ApplyCanvas);
  Register<CanvasScaler>("CanvasScaler", ApplyScaler);
  Register<CanvasGroup>("CanvasGroup", ApplyGroup);
  Register<Image>("Image", ApplyImage);
  Register<RawImage>("RawImage", ApplyRawImage);
  Register<Text>("Text", ApplyText);
  Register<RectMask2D>("RectMask2D", ApplyRectMask);
  Register<Mask>("Mask", ApplyMask);
  Register<Button>("Button", ApplyButton);
  Register<Toggle>("Toggle", ApplyToggle);
  Register<ToggleGroup>("ToggleGroup", ApplyToggleGroup);
  Register<Slider>("Slider", ApplySlider);
  Register<ScrollRect>("ScrollRect", ApplyScrollRect);
  Register<InputField>("InputField", ApplyInputField);
  Register<GridLayoutGroup>("GridLayoutGroup", ApplyGrid);
  Register<ContentSizeFitter>("ContentSizeFitter", ApplyFitter);
  Register<EventTrigger>("EventTrigger", ApplyTrigger);
}

}  // namespace engine
