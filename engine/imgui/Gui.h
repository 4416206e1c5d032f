#pragma once
// The immediate-mode GUI. Code registers a pass function; once a frame (at the
// end of the frame) every pass of an active, enabled owner runs and describes
// what it draws by calling the widget functions below. Nothing is rendered:
// each call lands in a recorded list of widgets (kind, text, rectangle, value)
// that tools and tests read. Pointer input is injected: a press of a labelled
// widget, a window drag or a scroll is queued and applied in the next pass,
// where the widget call returns the changed value as a press would.
//
// Layout is a plain vertical stack inside each window or group; horizontal
// groups place their widgets side by side. Widget sizes are the requested ones
// or a default line of 20 units. Rectangles are in GUI units before the matrix.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Behaviour;

enum class GuiWidgetKind {
  Window,
  DragArea,
  Space,
  FlexibleSpace,
  Label,
  Button,
  Toggle,
  Toolbar,
  SelectionGrid,
  TextField,
  BeginHorizontal,
  EndHorizontal,
  BeginVertical,
  EndVertical,
  BeginScrollView,
  EndScrollView,
};

/// The transform applied to everything drawn: a shift, then a scale.
struct GuiMatrix {
  Vector3 translation{0, 0, 0};
  Vector3 scale{1, 1, 1};
  bool operator==(const GuiMatrix& o) const { return translation == o.translation && scale == o.scale; }
};

/// An opaque skin: the look of the widgets (only its identity is kept headless).
struct GuiSkin {
  std::string name = "default";
};

/// One recorded widget.
struct GuiWidget {
  GuiWidgetKind kind = GuiWidgetKind::Label;
  /// The label, title or text (rich-text markup kept as written).
  std::string text;
  /// The entries of a toolbar or selection grid.
  std::vector<std::string> labels;
  /// A group's or widget's style name ("box", "toggle"), empty for the default.
  std::string style;
  Rect rect;
  /// Window id of the window the widget is in (the window itself for a Window); -1 outside.
  int window = -1;
  /// Toggle state, as returned.
  bool on = false;
  /// Chosen index of a toolbar or grid, as returned.
  int index = -1;
  /// Scroll position of a scroll view, as returned.
  Vector2 scroll;
  GuiMatrix matrix;
};

class Gui {
 public:
  using Pass = std::function<void()>;

  // ---- passes ----------------------------------------------------------------------
  /// Runs pass in every GUI pass while owner (when given) is active and enabled; returns an id.
  static int AddPass(Behaviour* owner, Pass pass);
  static void RemovePass(int id);
  /// Runs one GUI pass now (the engine runs one at the end of every frame).
  static void RunPasses();
  /// The widgets of the last finished pass, in drawing order.
  static const std::vector<GuiWidget>& Recorded();
  /// The first recorded widget whose text (or one of whose labels) equals text; nullptr if none.
  static const GuiWidget* Find(const std::string& text);
  /// Every recorded widget of a kind.
  static std::vector<const GuiWidget*> FindAll(GuiWidgetKind kind);

  // ---- injected input (applied in the next pass) ---------------------------------------
  /// Presses the occurrence-th widget of the next pass that shows text: a button returns true,
  /// a toggle flips, a toolbar or grid chooses that entry.
  static void Press(const std::string& text, int occurrence = 0);
  /// Drags window id by (dx, dy) in the next pass when it has a drag area.
  static void DragWindow(int id, Vector2 delta);
  /// Sets the scroll position of the occurrence-th scroll view of the next pass.
  static void Scroll(int occurrence, Vector2 position);
  /// Types into the text field named name in the next pass, replacing its text; it takes focus.
  static void Type(const std::string& name, const std::string& text);
  /// Drops every queued input and the keyboard focus.
  static void ClearInput();
  /// True while a text field of the GUI holds the keyboard focus.
  static bool HasTextFocus();

  // ---- state ---------------------------------------------------------------------------
  static GuiMatrix Matrix();
  static void SetMatrix(const GuiMatrix& m);
  static GuiSkin Skin();
  static void SetSkin(const GuiSkin& skin);

  // ---- widgets (call inside a pass) ------------------------------------------------------
  /// A window at rect drawing content(id); returns its rectangle after dragging and layout.
  static Rect Window(int id, const Rect& rect, const std::function<void(int)>& content, const std::string& title);
  /// Inside a window: the part of the window (window-local rectangle) that drags it.
  static void DragWindow(const Rect& dragArea);
  static void Space(float pixels);
  static void FlexibleSpace();
  /// width or height 0 take the default size.
  static void Label(const std::string& text, float width = 0);
  static bool Button(const std::string& text, float width = 0, float height = 0);
  static bool Toggle(bool value, const std::string& text, float width = 0);
  static int Toolbar(int selected, const std::vector<std::string>& labels, float height = 0, float maxWidth = 0);
  static int SelectionGrid(int selected, const std::vector<std::string>& labels, int xCount,
                           const std::string& style = "");
  /// A one-line text field named name; returns the text (typed text once typed).
  static std::string TextField(const std::string& name, const std::string& text, float width = 0);
  static void BeginHorizontal(const std::string& style = "");
  static void EndHorizontal();
  static void BeginVertical(const std::string& style = "");
  static void EndVertical();
  /// height 0: the view takes the rest of its group.
  static Vector2 BeginScrollView(Vector2 position, float height = 0);
  static void EndScrollView();
};

/// The system clipboard (headless: kept in the process).
class Clipboard {
 public:
  static void SetText(const std::string& text);
  static const std::string& Text();
};

}  // namespace engine
