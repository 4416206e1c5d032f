/*
 * Keeps one process-wide State that widget calls write to and that injected input is read from.
 * RunPasses first makes the queued input current, then runs the registered passes, whose widget
 * calls place a rectangle in the current group, take matching input and append a GuiWidget to the
 * recording list. When the passes are done that list becomes the recorded one, which Find, FindAll
 * and Recorded read, so a reader inside a pass still sees the previous run. Begin and End calls
 * push and pop layout groups and must be paired within a pass or window.
 */
#include "engine/imgui/Gui.h"

#include <algorithm>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

constexpr float kLine = 20;
constexpr float kTitle = 20;
constexpr float kPad = 4;
constexpr float kDefaultWidth = 100;

// owned tells a pass registered without an owner, which runs unconditionally, from one whose owner
// is gone; the handle alone could give null for both.
struct PassEntry {
  int id;
  bool owned;
  Handle<Behaviour> owner;
  Gui::Pass pass;
};

// skip is how many matching widgets to pass over first: with skip 1 the first "OK" lowers it to 0
// and the second one takes the press.
struct PendingPress {
  std::string text;
  int skip;
};

struct Group {
  bool horizontal = false;
  float x0 = 0, y0 = 0;  // top-left corner of the group
  float width = 0;       // width available
  float cx = 0, cy = 0;  // cursor, relative to the corner
  float extent = 0;      // tallest widget of a horizontal row, widest of a vertical stack
};

// In each input pair the plain list serves the running pass, while the next list collects what is
// queued for the following one.
struct State {
  std::vector<PassEntry> passes;
  int nextId = 1;
  int hookId = 0;
  bool resetHooked = false;
  std::vector<GuiWidget> recording, recorded;
  std::vector<PendingPress> presses, nextPresses;
  std::vector<std::pair<int, Vector2>> drags, nextDrags;
  std::vector<std::pair<int, Vector2>> scrolls, nextScrolls;
  std::vector<std::pair<std::string, std::string>> typed, nextTyped;
  std::string focus;
  GuiMatrix matrix;
  GuiSkin skin;
  std::vector<Group> groups;
  int window = -1;
  std::optional<Vector2> windowDrag;
  int scrollCount = 0;
  std::string clipboard;
};

State& S() {
  static State s;
  return s;
}

void EnsureHooks() {
  auto& s = S();
  if (!s.resetHooked) {
    s.resetHooked = true;
    // Installed once, as resetHooked is never cleared. nextId is left alone too, so an id from
    // before a reset cannot remove a pass added after it.
    Engine::AddResetHook([] {
      auto& st = S();
      st.passes.clear();
      st.recording.clear();
      st.recorded.clear();
      st.presses.clear();
      st.nextPresses.clear();
      st.drags.clear();
      st.nextDrags.clear();
      st.scrolls.clear();
      st.nextScrolls.clear();
      st.typed.clear();
      st.nextTyped.clear();
      st.focus.clear();
      st.matrix = {};
      st.skin = {};
      st.hookId = 0;
    });
  }
  // The reset hook sets hookId back to 0, so the first AddPass after a reset hooks RunPasses into
  // the frame again.
  if (s.hookId == 0) s.hookId = Engine::AddFrameHook(Gui::RunPasses, FramePhase::EndOfFrame, 100);
}

Group& Top() {
  auto& s = S();
  // Widgets outside a window need a group as well: this one starts at the origin and is wide
  // enough to act as unbounded.
  if (s.groups.empty()) s.groups.push_back({false, 0, 0, 1e9f, 0, 0, 0});
  return s.groups.back();
}

/// Places a widget of the given size in the current group and returns its rectangle.
Rect Place(float width, float height) {
  // Sizes of 0 or less take defaults. In a vertical group at (14, 30) with width 192, Place(0, 0)
  // returns (14, 30, 192, 20) and moves cy to 20, so the next widget starts at y 50.
  Group& g = Top();
  if (width <= 0) width = g.horizontal ? kDefaultWidth : std::max(0.0f, g.width - g.cx);
  if (height <= 0) height = kLine;
  Rect r{g.x0 + g.cx, g.y0 + g.cy, width, height};
  if (g.horizontal) {
    g.cx += width;
    g.extent = std::max(g.extent, height);
  } else {
    g.cy += height;
    g.extent = std::max(g.extent, width);
  }
  return r;
}

// The returned reference points into the recording vector and is good only until the next Record
// call, which may reallocate it.
GuiWidget& Record(GuiWidgetKind kind, std::string text, const Rect& rect) {
  auto& s = S();
  GuiWidget w;
  w.kind = kind;
  w.text = std::move(text);
  w.rect = rect;
  w.window = s.window;
  w.matrix = s.matrix;
  s.recording.push_back(std::move(w));
  return s.recording.back();
}

/// True when a queued press targets text (consuming it).
bool TakePress(const std::string& text) {
  auto& presses = S().presses;
  for (auto it = presses.begin(); it != presses.end(); ++it) {
    if (it->text != text) continue;
    if (it->skip > 0) {
      --it->skip;
      continue;
    }
    presses.erase(it);
    return true;
  }
  return false;
}

// Takes at most one press per call. The labels are tried in order, and without a match the
// selection stays as it was, even if it is out of range.
int ChooseFrom(int selected, const std::vector<std::string>& labels) {
  for (size_t i = 0; i < labels.size(); ++i)
    if (TakePress(labels[i])) return static_cast<int>(i);
  return selected;
}

void PushGroup(bool horizontal, float height = 0) {
  Group& parent = Top();
  const float width = horizontal || parent.horizontal ? std::max(0.0f, parent.width - parent.cx) : parent.width - parent.cx;
  // The new group starts at the parent's cursor and copies what it needs before the push, since
  // push_back may move the parent. After a 100-wide button in a row 192 wide, a nested group gets
  // 92.
  Group g{horizontal, parent.x0 + parent.cx, parent.y0 + parent.cy, width, 0, 0, 0};
  (void)height;
  S().groups.push_back(g);
}

/// Ends a group and reserves its size in the parent; returns the group's rectangle.
Rect PopGroup() {
  auto& s = S();
  // The bottom group stays, so an End call without its Begin yields an empty rectangle instead of
  // emptying the stack.
  if (s.groups.size() <= 1) return {};
  Group g = s.groups.back();
  s.groups.pop_back();
  // A row is as wide as its cursor has moved and as tall as its tallest widget: buttons of 100x20
  // and 50x30 reserve 150x30 in the parent.
  const float w = g.horizontal ? g.cx : g.width;
  const float h = g.horizontal ? g.extent : g.cy;
  return Place(w, h);
}

}  // namespace

int Gui::AddPass(Behaviour* owner, Pass pass) {
  EnsureHooks();
  auto& s = S();
  const int id = s.nextId++;
  s.passes.push_back({id, owner != nullptr, Handle<Behaviour>(owner), std::move(pass)});
  return id;
}

void Gui::RemovePass(int id) {
  auto& p = S().passes;
  p.erase(std::remove_if(p.begin(), p.end(), [id](const PassEntry& e) { return e.id == id; }), p.end());
}

void Gui::RunPasses() {
  auto& s = S();
  // Input queued before this pass is what this pass sees; input queued during it waits.
  // Swapping then clearing the queued side equals a move and keeps every buffer's capacity.
  s.presses.swap(s.nextPresses);
  s.nextPresses.clear();
  s.drags.swap(s.nextDrags);
  s.nextDrags.clear();
  s.scrolls.swap(s.nextScrolls);
  s.nextScrolls.clear();
  s.typed.swap(s.nextTyped);
  s.nextTyped.clear();
  s.recording.clear();
  s.scrollCount = 0;
  // Walking a copy lets a pass call AddPass or RemovePass without invalidating the loop; the
  // change shows from the next run on.
  const auto passes = s.passes;
  for (const auto& e : passes) {
    if (e.owned) {
      Behaviour* b = e.owner.Get();
      if (!b || b->IsDestroyed() || !b->IsActiveAndEnabled()) continue;
    }
    // Each pass starts at the origin and outside any window, whatever the one before it left open.
    s.groups.clear();
    s.window = -1;
    Guarded("GUI pass", [&] { e.pass(); });
  }
  s.groups.clear();
  // The two widget lists trade buffers, so a steady frame records without growing one anew.
  s.recorded.swap(s.recording);
  s.recording.clear();
  // Input that no widget took is dropped here, so a press on a label that was not drawn cannot
  // fire in a later frame.
  s.presses.clear();
  s.drags.clear();
  s.scrolls.clear();
  s.typed.clear();
}

const std::vector<GuiWidget>& Gui::Recorded() { return S().recorded; }

// The pointer refers to the recorded list and must not be kept past the next RunPasses, which
// replaces and clears it.
const GuiWidget* Gui::Find(const std::string& text) {
  for (const auto& w : S().recorded) {
    if (w.text == text) return &w;
    if (std::find(w.labels.begin(), w.labels.end(), text) != w.labels.end()) return &w;
  }
  return nullptr;
}

std::vector<const GuiWidget*> Gui::FindAll(GuiWidgetKind kind) {
  std::vector<const GuiWidget*> out;
  for (const auto& w : S().recorded)
    if (w.kind == kind) out.push_back(&w);
  return out;
}

void Gui::Press(const std::string& text, int occurrence) { S().nextPresses.push_back({text, occurrence}); }
void Gui::DragWindow(int id, Vector2 delta) { S().nextDrags.push_back({id, delta}); }
void Gui::Scroll(int occurrence, Vector2 position) { S().nextScrolls.push_back({occurrence, position}); }
void Gui::Type(const std::string& name, const std::string& text) { S().nextTyped.push_back({name, text}); }

void Gui::ClearInput() {
  auto& s = S();
  s.nextPresses.clear();
  s.nextDrags.clear();
  s.nextScrolls.clear();
  s.nextTyped.clear();
  s.focus.clear();
}

bool Gui::HasTextFocus() { return !S().focus.empty(); }

// The matrix and skin persist between passes until they are set again or reset, so a pass wanting
// a local change has to restore the old value itself.
GuiMatrix Gui::Matrix() { return S().matrix; }
void Gui::SetMatrix(const GuiMatrix& m) { S().matrix = m; }
GuiSkin Gui::Skin() { return S().skin; }
void Gui::SetSkin(const GuiSkin& skin) { S().skin = skin; }

Rect Gui::Window(int id, const Rect& rect, const std::function<void(int)>& content, const std::string& title) {
  auto& s = S();
  const int outerWindow = s.window;
  // The content gets a group stack of its own, and the outer one is put back afterwards, so a
  // window leaves the surrounding layout cursor untouched.
  auto outerGroups = std::move(s.groups);
  s.groups.clear();
  s.window = id;
  // An index rather than a reference, because the content's own Record calls can reallocate the
  // list.
  const size_t at = s.recording.size();
  Record(GuiWidgetKind::Window, title, rect);
  s.groups.push_back({false, rect.x + kPad, rect.y + kTitle, std::max(0.0f, rect.width - 2 * kPad), 0, 0, 0});
  s.windowDrag.reset();
  if (content) Guarded("GUI window", [&] { content(id); });
  Rect result = rect;
  // The drag is applied after the content ran, so only the window's rectangle moves in this pass.
  // The caller has to pass the returned rectangle in next time for the move to last and the
  // content to follow.
  if (s.windowDrag) {
    result.x += s.windowDrag->x;
    result.y += s.windowDrag->y;
  }
  s.windowDrag.reset();
  s.recording[at].rect = result;
  s.groups = std::move(outerGroups);
  s.window = outerWindow;
  return result;
}

void Gui::DragWindow(const Rect& dragArea) {
  auto& s = S();
  Record(GuiWidgetKind::DragArea, "", dragArea);
  // Takes one queued drag for the window being drawn and leaves it in windowDrag, where the
  // enclosing Window call picks it up.
  for (auto it = s.drags.begin(); it != s.drags.end(); ++it) {
    if (it->first != s.window) continue;
    s.windowDrag = it->second;
    s.drags.erase(it);
    return;
  }
}

void Gui::Space(float pixels) {
  Group& g = Top();
  // Does not go through Place, which would turn the zero cross size into a default one. The extent
  // is untouched, so a space never makes a row taller.
  Rect r{g.x0 + g.cx, g.y0 + g.cy, g.horizontal ? pixels : 0, g.horizontal ? 0 : pixels};
  if (g.horizontal)
    g.cx += pixels;
  else
    g.cy += pixels;
  Record(GuiWidgetKind::Space, "", r);
}

void Gui::FlexibleSpace() { Record(GuiWidgetKind::FlexibleSpace, "", Place(1, 1)); }

void Gui::Label(const std::string& text, float width) { Record(GuiWidgetKind::Label, text, Place(width, 0)); }

bool Gui::Button(const std::string& text, float width, float height) {
  const bool pressed = TakePress(text);
  Record(GuiWidgetKind::Button, text, Place(width, height)).on = pressed;
  return pressed;
}

bool Gui::Toggle(bool value, const std::string& text, float width) {
  if (TakePress(text)) value = !value;
  Record(GuiWidgetKind::Toggle, text, Place(width, 0)).on = value;
  return value;
}

int Gui::Toolbar(int selected, const std::vector<std::string>& labels, float height, float maxWidth) {
  const int chosen = ChooseFrom(selected, labels);
  // Three labels ask for 300 units, and a maxWidth of 250 cuts that to 250.
  float width = maxWidth > 0 ? std::min(maxWidth, kDefaultWidth * labels.size()) : kDefaultWidth * labels.size();
  auto& w = Record(GuiWidgetKind::Toolbar, "", Place(width, height));
  w.labels = labels;
  w.index = chosen;
  return chosen;
}

int Gui::SelectionGrid(int selected, const std::vector<std::string>& labels, int xCount, const std::string& style) {
  const int chosen = ChooseFrom(selected, labels);
  const int columns = std::max(1, xCount);
  // Rounds up: 7 labels in 3 columns give (7 + 3 - 1) / 3 = 3 rows, 60 units high. With no labels
  // the grid still takes one line.
  const int rows = (static_cast<int>(labels.size()) + columns - 1) / columns;
  auto& w = Record(GuiWidgetKind::SelectionGrid, "", Place(0, kLine * std::max(1, rows)));
  w.labels = labels;
  w.index = chosen;
  w.style = style;
  return chosen;
}

std::string Gui::TextField(const std::string& name, const std::string& text, float width) {
  auto& s = S();
  std::string value = text;
  for (auto it = s.typed.begin(); it != s.typed.end(); ++it) {
    if (it->first != name) continue;
    value = it->second;
    // Focus stays on this name until another field receives typed text, ClearInput is called or
    // the engine resets.
    s.focus = name;
    s.typed.erase(it);
    break;
  }
  auto& w = Record(GuiWidgetKind::TextField, value, Place(width, 0));
  w.style = name;
  w.on = s.focus == name;
  return value;
}

void Gui::BeginHorizontal(const std::string& style) {
  // The group's size is unknown at this point, so the Begin entry has an empty rectangle and the
  // End entry carries the final one.
  Record(GuiWidgetKind::BeginHorizontal, "", {}).style = style;
  PushGroup(true);
}

void Gui::EndHorizontal() { Record(GuiWidgetKind::EndHorizontal, "", PopGroup()); }

void Gui::BeginVertical(const std::string& style) {
  Record(GuiWidgetKind::BeginVertical, "", {}).style = style;
  PushGroup(false);
}

void Gui::EndVertical() { Record(GuiWidgetKind::EndVertical, "", PopGroup()); }

Vector2 Gui::BeginScrollView(Vector2 position, float height) {
  auto& s = S();
  // Scroll views are numbered in call order across all passes of one run, starting at 0; that
  // number is what a queued scroll is matched against.
  const int index = s.scrollCount++;
  for (auto it = s.scrolls.begin(); it != s.scrolls.end(); ++it) {
    if (it->first != index) continue;
    position = it->second;
    s.scrolls.erase(it);
    break;
  }
  auto& w = Record(GuiWidgetKind::BeginScrollView, "", {});
  w.scroll = position;
  w.rect.height = height;
  PushGroup(false);
  return position;
}

void Gui::EndScrollView() { Record(GuiWidgetKind::EndScrollView, "", PopGroup()); }

void Clipboard::SetText(const std::string& text) { S().clipboard = text; }
const std::string& Clipboard::Text() { return S().clipboard; }

}  // namespace engine
