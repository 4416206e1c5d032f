// The tween kinds that drive UI and render values: alpha, colour, field of
// view, rectangle width and height, fill amount, shown number, slider value.
#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "framework/tween/ZmTweenAlpha.h"
#include "framework/tween/ZmTweenColor.h"
#include "framework/tween/ZmTweenFieldOfView.h"
#include "framework/tween/ZmTweenSize.h"
#include "framework/tween/ZmTweenValues.h"

// ---- alpha ----

void ZmTweenAlpha::Cache() {
  // Set even when nothing is found, so that objects without a fitting component are not searched
  // again on every update.
  mCached = true;
  canvasAlpha = engine::Handle<engine::CanvasGroup>(gameObject()->GetComponent<engine::CanvasGroup>());
  maskGraphic = engine::Handle<engine::MaskableGraphic>(gameObject()->GetComponent<engine::MaskableGraphic>());
  // The renderer is only a last resort, looked up when the object has no UI component to fade.
  if (!canvasAlpha && !maskGraphic)
    renderAlpha = engine::Handle<engine::Renderer>(gameObject()->GetComponent<engine::Renderer>());
}

// Canvas group, then graphic, then material: SetValue follows the same order, so the start is read
// from the place that is later written. With none of them the alpha reads as opaque.
float ZmTweenAlpha::value() {
  if (!mCached) Cache();
  if (auto* g = canvasAlpha.Get()) return g->alpha;
  if (auto* m = maskGraphic.Get()) return m->color.a;
  if (auto* r = renderAlpha.Get())
    if (auto* mat = r->GetMaterial()) return mat->color.a;
  return 1.0f;
}

// The value is not clamped here; a curve that overshoots can hand on an alpha above 1 or below 0.
void ZmTweenAlpha::SetValue(float v) {
  if (!mCached) Cache();
  if (auto* g = canvasAlpha.Get()) {
    g->alpha = v;
  } else if (auto* m = maskGraphic.Get()) {
    m->color.a = v;
  } else if (auto* r = renderAlpha.Get()) {
    if (auto* mat = r->GetMaterial()) mat->color.a = v;
  }
}

// The start alpha is read during this call, not when the delay ends, so a change made while
// waiting is overwritten by the first sample.
ZmTweenAlpha* ZmTweenAlpha::Begin(engine::GameObject* go, float duration, float alpha, float delay) {
  return BeginFromValue<ZmTweenAlpha>(go, duration, delay, alpha);
}

// ---- colour ----

void ZmTweenColor::Cache() {
  mCached = true;
  // Both are looked up, unlike for alpha, so the renderer can take over if the graphic goes away
  // later.
  maskGraphic = engine::Handle<engine::MaskableGraphic>(gameObject()->GetComponent<engine::MaskableGraphic>());
  materialColor = engine::Handle<engine::Renderer>(gameObject()->GetComponent<engine::Renderer>());
}

// Reads in the order SetValue writes, graphic before material; black stands for having neither.
engine::Color ZmTweenColor::value() {
  if (!mCached) Cache();
  if (auto* m = maskGraphic.Get()) return m->color;
  if (auto* r = materialColor.Get())
    if (auto* mat = r->GetMaterial()) return mat->color;
  return engine::Color::Black();
}

void ZmTweenColor::SetValue(const engine::Color& c) {
  if (!mCached) Cache();
  if (auto* m = maskGraphic.Get()) {
    m->color = c;
  } else if (auto* r = materialColor.Get()) {
    if (auto* mat = r->GetMaterial()) mat->color = c;
  }
}

ZmTweenColor* ZmTweenColor::Begin(engine::GameObject* go, float duration, const engine::Color& color) {
  return BeginFromValue<ZmTweenColor>(go, duration, 0.0f, color);
}

// ---- field of view ----

engine::Camera* ZmTweenFieldOfView::cachedCamera() { return mCamera.Get(*this); }

float ZmTweenFieldOfView::value() {
  engine::Camera* c = cachedCamera();
  // Zero when there is no camera, which Begin would then take as the start.
  return c ? c->fieldOfView : 0.0f;
}

void ZmTweenFieldOfView::SetValue(float v) {
  if (engine::Camera* c = cachedCamera()) c->fieldOfView = v;
}

ZmTweenFieldOfView* ZmTweenFieldOfView::Begin(engine::Camera* camera, float duration, int to) {
  if (!camera) return nullptr;
  ZmTweenFieldOfView* t = ZmTweener::Begin<ZmTweenFieldOfView>(camera->gameObject(), duration, 0.0f);
  if (!t) return nullptr;
  // The start is cut to a whole number, so a view of 59.9 begins at 59. This is why the shared
  // BeginFromValue, which keeps the fraction, is not used.
  t->from = static_cast<float>(engine::Mathf::TruncToInt(t->value()));
  t->to = static_cast<float>(to);
  return t->EndAtOnceIf(t, duration);
}

// ---- width and height ----

template <engine::RectTransform::Axis A>
engine::RectTransform* ZmTweenRectSize<A>::cachedRect() {
  return mWidget.Get(*this);
}

template <engine::RectTransform::Axis A>
int ZmTweenRectSize<A>::value() {
  engine::RectTransform* r = cachedRect();
  if (!r) return 0;
  const engine::Rect rect = r->GetRect();
  // Cutting drops the fraction: a width of 99.8 starts the tween at 99.
  return engine::Mathf::TruncToInt(A == engine::RectTransform::Axis::Horizontal ? rect.width : rect.height);
}

template <engine::RectTransform::Axis A>
void ZmTweenRectSize<A>::SetValue(int v) {
  // v is already whole, because the integer blend rounds half to even: midway from 100 to 105 is
  // 102.5 and arrives here as 102.
  if (engine::RectTransform* r = cachedRect()) r->SetSizeWithCurrentAnchors(A, static_cast<float>(v));
}

// The member bodies live in this file and the header only declares them, so other files link
// against these two instantiations. They must follow the definitions above.
template class ZmTweenRectSize<engine::RectTransform::Axis::Horizontal>;
template class ZmTweenRectSize<engine::RectTransform::Axis::Vertical>;

ZmTweenWidth* ZmTweenWidth::Begin(engine::RectTransform* widget, float duration, int width) {
  // The test comes first because the object is fetched through the widget.
  return widget ? BeginFromValue<ZmTweenWidth>(widget->gameObject(), duration, 0.0f, width) : nullptr;
}

ZmTweenHeight* ZmTweenHeight::Begin(engine::RectTransform* widget, float duration, int height) {
  return widget ? BeginFromValue<ZmTweenHeight>(widget->gameObject(), duration, 0.0f, height) : nullptr;
}

// ---- fill amount ----

engine::Image* ZmTweenImageSlider::cachedImage() { return mImage.Get(*this); }

float ZmTweenImageSlider::value() {
  engine::Image* i = cachedImage();
  return i ? i->FillAmount() : 0.0f;
}

void ZmTweenImageSlider::SetValue(float v) {
  if (engine::Image* i = cachedImage()) i->SetFillAmount(v);
}

ZmTweenImageSlider* ZmTweenImageSlider::Begin(engine::Image* image, float duration, int to) {
  // A null image is passed on as a null object, for which Begin returns nullptr.
  return BeginFromValue<ZmTweenImageSlider>(image ? image->gameObject() : nullptr, duration, 0.0f, static_cast<float>(to));
}

// ---- shown number ----

engine::Text* ZmTweenNumber::cachedText() {
  // Asked on each call, so a label linked or lost during the run takes effect at the next read or
  // write.
  if (engine::Text* linked = label.Get()) return linked;
  return mText.Get(*this);
}

int ZmTweenNumber::value() {
  engine::Text* t = cachedText();
  if (!t) return 0;
  // A text that is not a decimal integer reads as 0: it is only a display.
  const std::string& s = t->text;
  int v = 0;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  // from_chars accepts a leading minus but not a plus, so "+5" needs its sign skipped to read as
  // 5.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, v);
  // The whole text must be used up: "12a" stops at the a and gives 0 rather than 12. An empty text
  // or a number too large for an int fails through ec.
  if (ec != std::errc() || ptr != end) return 0;
  return v;
}

void ZmTweenNumber::SetValue(int v) {
  // Written without separators, so value() can read the text back as the start of a later tween.
  if (engine::Text* t = cachedText()) t->text = std::to_string(v);
}

ZmTweenNumber* ZmTweenNumber::Begin(engine::Text* text, float duration, int to) {
  return BeginFromValue<ZmTweenNumber>(text ? text->gameObject() : nullptr, duration, 0.0f, to);
}

// ---- slider ----

engine::Slider* ZmTweenSlider::cachedSlider() { return mSlider.Get(*this); }

float ZmTweenSlider::value() {
  engine::Slider* s = cachedSlider();
  return s ? s->Value() : 0.0f;
}

void ZmTweenSlider::SetValue(float v) {
  // Without a slider the write is skipped, yet the run goes on and its finish callbacks still
  // come.
  if (engine::Slider* s = cachedSlider()) s->SetValue(v);
}

ZmTweenSlider* ZmTweenSlider::Begin(engine::Slider* slider, float duration, int to) {
  return BeginFromValue<ZmTweenSlider>(slider ? slider->gameObject() : nullptr, duration, 0.0f, static_cast<float>(to));
}
