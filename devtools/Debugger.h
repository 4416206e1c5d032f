#pragma once
// The debug overlay: an immediate-mode GUI drawn over whatever scene runs.
// Closed, it is a small draggable icon showing the frame rate; its button opens
// a large draggable window whose nested tab bars lead to the windows registered
// by path ("Information/Input/Touch"). A scene places it; it then persists
// across scene loads. No game code calls it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Values.h"
#include "engine/math/Math.h"
#include "framework/core/ZmBehaviour.h"

/// A map that keeps insertion order and never drops an entry.
template <class V>
class OrderedMap {
 public:
  V* Find(const std::string& key) {
    for (auto& [k, v] : entries_)
      if (k == key) return &v;
    return nullptr;
  }
  /// Adds the entry unless the key is taken; returns the stored value.
  V& Add(const std::string& key, V value) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(key, std::move(value));
    return entries_.back().second;
  }
  std::vector<std::pair<std::string, V>>& Entries() { return entries_; }
  std::size_t Size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, V>> entries_;
};

/// A window of the overlay.
class DebuggerBase {
 public:
  virtual ~DebuggerBase() = default;
  /// Once, right after registration.
  virtual void Initialize(const engine::Values& args) = 0;
  /// Draws the content into the current GUI layout.
  virtual void OnDraw() = 0;
  virtual void OnEnter() = 0;
  /// When the window's tab is left.
  virtual void OnLeave() = 0;
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
  /// When the overlay is destroyed.
  virtual void Shutdown() = 0;
};

/// A window whose content scrolls; its rows are labelled.
class ScrollableDebugger : public DebuggerBase {
 public:
  static constexpr float TitleWidth = 240;

  void Initialize(const engine::Values&) override {}
  void OnDraw() override;
  void OnEnter() override {}
  void OnLeave() override {}
  void OnUpdate(float, float) override {}
  void Shutdown() override {}
  virtual void OnDrawScrollableWindow() = 0;

  /// One row: the title 240 wide, then the content.
  static void DrawItem(const std::string& title, const std::string& content);

 protected:
  engine::Vector2 m_ScrollPosition;
};

/// One tab bar: its tabs by name in order; a null window opens the sub-group of that name.
class TabGroup {
 public:
  int SelectIndex() const { return selectIndex; }
  void SetSelectIndex(int index) { selectIndex = index; }
  OrderedMap<DebuggerBase*>& GroupTabDic() { return groupTabDic; }

 private:
  int selectIndex = 0;
  OrderedMap<DebuggerBase*> groupTabDic;
};

/// The tab groups by key ("Root" and each parent segment's own name).
class DebuggerManager {
 public:
  OrderedMap<TabGroup>& TabDic() { return tabDic; }

 private:
  OrderedMap<TabGroup> tabDic;
};

/// The frame-rate counter, published every updateInterval seconds.
class DebuggerFps {
 public:
  explicit DebuggerFps(float value);
  void Tick(float realDeltaTime);
  void Reset();
  float CurFps() const { return curFps; }

 private:
  float updateInterval = 0.5f;
  float curFps = 0;
  int frameCount = 0;
  float accumulator = 0;
  float timeLeft = 0;
};

class Debugger : public ZmBehaviour {
 public:
  static constexpr engine::Rect DefaultIconRect{10, 10, 60, 60};
  static constexpr engine::Rect DefaultWindowRect{10, 10, 1280, 960};
  static constexpr float DefaultWindowScale = 1;

  Debugger();
  ~Debugger() override;

  void ZmAwake() override;
  void ZmUpdate() override;
  void ZmOnDestroy() override;

  /// Adds a window under a slash-separated path and initialises it (the overlay keeps it).
  void RegisterDebuggerWindow(const std::string& path, DebuggerBase* debuggerWindow, const engine::Values& args);
  void DrawWindow(int windowId);
  void DrawDebuggerWindowGroup(const std::string& key);
  void DrawDebuggerWindowIcon(int windowId);
  /// One GUI pass.
  void OnGUI();

  bool ShowFullWindow() const { return showFullWindow; }
  void SetShowFullWindow(bool show) { showFullWindow = show; }
  engine::Rect IconRect() const { return iconRect; }
  void SetIconRect(const engine::Rect& r) { iconRect = r; }
  engine::Rect WindowRect() const { return windowRect; }
  void SetWindowRect(const engine::Rect& r) { windowRect = r; }
  float WindowScale() const { return windowScale; }
  void SetWindowScale(float s) { windowScale = s; }
  const DebuggerFps& Fps() const { return fps; }
  DebuggerManager& Manager() { return dbManager; }
  /// The overlay's window made for path ("Console", "Profiler/Memory/All"); nullptr for another path.
  DebuggerBase* Window(const std::string& path);

 private:
  engine::Rect dragRect{0, 0, 3.40282347e38f, 25};
  engine::Rect iconRect = DefaultIconRect;
  engine::Rect windowRect = DefaultWindowRect;
  float windowScale = DefaultWindowScale;
  DebuggerFps fps{0.5f};
  bool showFullWindow = false;
  DebuggerManager dbManager;
  // The windows, each under its path, in registration order.
  std::vector<std::pair<std::string, std::unique_ptr<DebuggerBase>>> windows_;
  int passId_ = 0;
  bool rectsReset_ = false;
};

/// Registers the overlay's kind ("Debugger") with the template loader.
void RegisterDebuggerKinds();
