/*
 * Plays a list of input commands against the running client, at most one command per Update.
 * Update first checks the open repeats, then hands the current command to its Play method, which
 * moves index_ on, waits by leaving it alone, or ends the script through Fail. index_, phase_ and
 * started_ carry a command over several frames, and Next clears the last two for its successor.
 * Taps and drags get their points from Finger, and a log sink set by the constructor collects the
 * lines that log waits search.
 */
#include "input/InputScript.h"

#include <mutex>
#include <sstream>

#include "engine/imgui/Gui.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/render/FrameDrawer.h"
#include "engine/resources/Scenes.h"
#include "input/Shown.h"

// Held by shared pointer in both the script and its sink, so a copy of the sink that outlives the
// script still has a record to write to.
struct InputScript::LogRecord {
  std::mutex mutex;
  std::vector<std::string> lines;
};

namespace {

double Now() { return engine::Engine::RealtimeSinceStartup(); }

// Seconds as a failure line shows them ("30", "0.5").
std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

// The first pressable widget the overlay drew last whose label (or one of whose tabs) holds
// text: its whole label and the centre of its rectangle on the screen.
bool OverlayLabel(const std::string& text, std::string& label, engine::Vector2& centre) {
  for (const engine::GuiWidget& w : engine::Gui::Recorded()) {
    const bool pressable = w.kind == engine::GuiWidgetKind::Button || w.kind == engine::GuiWidgetKind::Toggle ||
                           w.kind == engine::GuiWidgetKind::Toolbar || w.kind == engine::GuiWidgetKind::SelectionGrid;
    if (!pressable) continue;
    std::vector<std::string> labels = w.labels;
    // A widget without a label list is matched by its single text instead.
    if (labels.empty()) labels.push_back(w.text);
    for (const std::string& l : labels) {
      if (l.find(text) == std::string::npos) continue;
      label = l;
      // Scale comes before translation: x 10 and width 20 under scale 2 and translation 5 give (10
      // + 10) * 2 + 5 = 45.
      centre = {(w.rect.x + w.rect.width / 2) * w.matrix.scale.x + w.matrix.translation.x,
                (w.rect.y + w.rect.height / 2) * w.matrix.scale.y + w.matrix.translation.y};
      return true;
    }
  }
  return false;
}

}  // namespace

// gotosTaken_ is sized from the member because the parameter has already been moved from;
// commands_ must therefore stay declared before it in the class.
InputScript::InputScript(std::vector<Command> commands, std::filesystem::path snapshotDir)
    : commands_(std::move(commands)),
      snapshotDir_(std::move(snapshotDir)),
      gotosTaken_(commands_.size(), 0),
      log_(std::make_shared<LogRecord>()) {
  auto record = log_;
  // The new sink has to forward to the old one, which SetSink returns only after taking the new
  // one; this shared slot is filled in afterwards.
  auto previous = std::make_shared<engine::Log::Sink>();
  *previous = engine::Log::SetSink([record, previous](engine::LogLevel level, std::string_view text) {
    {
      std::lock_guard lock(record->mutex);
      record->lines.emplace_back(text);
    }
    if (*previous) (*previous)(level, text);
  });
  previousSink_ = *previous;
}

InputScript::~InputScript() { engine::Log::SetSink(previousSink_); }

// Leaves index_ on the failing command; from then on Update returns Failed without playing
// anything.
void InputScript::Fail(const std::string& message) {
  const Command& c = commands_[index_];
  engine::Log::Error("input script line " + std::to_string(c.line) + ": " + message);
  state_ = State::Failed;
}

void InputScript::Next() {
  ++index_;
  phase_ = 0;
  // A negative start means "not begun": Update stamps the time when it first plays the command, so
  // its limit does not run earlier.
  started_ = -1;
}

double InputScript::WaitLimit() const {
  const Command& c = commands_[index_];
  // Other kinds use the default limit even when seconds is set, since for WaitSeconds and
  // RepeatUntil it has another meaning. A WaitObject with 5 waits 5 s, with 0 it waits
  // kWaitTimeout.
  const bool ownLimit = c.kind == Kind::WaitObject || c.kind == Kind::WaitLog || c.kind == Kind::WaitScene;
  return ownLimit && c.seconds > 0 ? c.seconds : kWaitTimeout;
}

bool InputScript::TimedOut() const { return Now() - started_ > WaitLimit(); }

std::string InputScript::LimitText() const { return SecondsText(WaitLimit()); }

// Goes from the outermost repeat inward, before the current command plays, so a repeat can end in
// the middle of a wait or drag. False means that index_ or the state has changed and the caller
// must play nothing this frame.
bool InputScript::CheckRepeats() {
  for (std::size_t i = 0; i < repeats_.size(); ++i) {
    const Command& repeat = commands_[repeats_[i].index];
    if (Shown::Find(repeat.args[0])) {
      // A drag under way is released first, whichever its kind.
      finger_.Lift();
      engine::Log::Info("input script line " + std::to_string(repeat.line) + ": \"" + repeat.args[0] +
                        "\" is shown; the repeat ends");
      // Jumps to the matching end and, through Next, past it. Resizing to i drops this repeat and
      // those nested in it: when the outer of two ends, i is 0 and none stays open.
      index_ = static_cast<std::size_t>(repeat.partner);
      repeats_.resize(i);
      Next();
      return false;
    }
    if (repeat.seconds > 0 && Now() - repeats_[i].started > repeat.seconds) {
      // Fail names the line at index_, so it is set back to the repeat rather than the inner
      // command that happened to be playing.
      index_ = repeats_[i].index;
      Fail("no shown object \"" + repeat.args[0] + "\" after " + SecondsText(repeat.seconds) + " s of repeats");
      return false;
    }
  }
  return true;
}

// Null means either "try again next frame" or "already failed"; callers just return in both cases.
engine::GameObject* InputScript::ShownOrWait(const std::string& path) {
  engine::GameObject* go = Shown::Find(path);
  if (!go && TimedOut()) Fail("no shown object \"" + path + "\" after " + LimitText() + " s");
  return go;
}

// Unlike a missing object, one that is shown but out of reach fails the script at once, without
// waiting.
std::optional<engine::Vector2> InputScript::Reached(const engine::GameObject* go, const engine::GameObject* ignore,
                                                    Finger::Touch touch) {
  const Finger::Reach reach = Finger::On(go, ignore, touch);
  if (reach.problem.empty()) return reach.point;
  Fail("a finger cannot press " + reach.problem);
  return std::nullopt;
}

InputScript::State InputScript::Update() {
  if (state_ != State::Running) return state_;
  if (index_ >= commands_.size()) return state_ = State::Done;
  if (!CheckRepeats()) {
    // A repeat that closes the script leaves index_ past the end, so Done is reported in this same
    // frame.
    if (state_ == State::Running && index_ >= commands_.size()) state_ = State::Done;
    return state_;
  }
  const Command& c = commands_[index_];
  if (started_ < 0) started_ = Now();
  switch (c.kind) {
    case Kind::Tap: PlayTap(c); break;
    case Kind::Type: PlayType(c); break;
    case Kind::Drag: PlayDrag(c); break;
    case Kind::DragBy: PlayDragBy(c); break;
    case Kind::Press: PlayPress(c); break;
    case Kind::WaitObject: PlayWaitObject(c); break;
    case Kind::WaitLog: PlayWaitLog(c); break;
    case Kind::WaitScene: PlayWaitScene(c); break;
    case Kind::WaitSeconds: PlayWaitSeconds(c); break;
    case Kind::Snapshot: PlaySnapshot(c); break;
    case Kind::Print: PlayPrint(); break;
    case Kind::RepeatUntil: PlayRepeat(c); break;
    case Kind::End: PlayEnd(c); break;
    case Kind::Label: Next(); break;
    case Kind::Goto: PlayGoto(c); break;
  }
  if (state_ == State::Running && index_ >= commands_.size()) state_ = State::Done;
  return state_;
}

bool InputScript::TapShown(const std::string& path) {
  engine::GameObject* go = ShownOrWait(path);
  if (!go) return false;
  const std::optional<engine::Vector2> point = Reached(go);
  if (!point) return false;
  engine::Input::Click(*point);
  return true;
}

void InputScript::PlayTap(const Command& c) {
  if (TapShown(c.args[0])) Next();
}

void InputScript::PlayType(const Command& c) {
  // The text follows one Update after the tap, leaving a frame between the click and the typing.
  if (phase_ > 0) {
    engine::Input::TypeText(c.args[1]);
    Next();
    return;
  }
  if (TapShown(c.args[0])) phase_ = 1;
}

void InputScript::PlayDrag(const Command& c) {
  if (phase_ > 0) return PlayStroke();
  engine::GameObject* from = ShownOrWait(c.args[0]);
  // Both objects must be shown in the same frame, and the two waits share one time limit.
  engine::GameObject* to = from ? ShownOrWait(c.args[1]) : nullptr;
  if (!from || !to) return;
  const std::optional<engine::Vector2> start = Reached(from);
  if (!start) return;
  // The dragged object (or the copy that follows the finger) may lie over the drop point.
  const std::optional<engine::Vector2> end = Reached(to, from, Finger::Touch::Lift);
  if (!end) return;
  finger_.Press(*start, *end, kDragMoves);
  phase_ = 1;
}

void InputScript::PlayDragBy(const Command& c) {
  if (phase_ > 0) return PlayStroke();
  engine::GameObject* from = ShownOrWait(c.args[0]);
  if (!from) return;
  const std::optional<engine::Vector2> start = Reached(from);
  if (!start) return;
  // Both offsets must parse as pixels, as the results are dereferenced directly. From (100, 200),
  // offsets of 50 and -20 end at (150, 180).
  const engine::Vector2 end = *start + engine::Vector2{static_cast<float>(*ScriptParser::Pixels(c.args[1])),
                                                       static_cast<float>(*ScriptParser::Pixels(c.args[2]))};
  if (const std::string off = Finger::OffScreen(end); !off.empty()) {
    Fail("a finger cannot move to " + Finger::PointText(end) + ": " + off);
    return;
  }
  finger_.Press(*start, end, kDragMoves);
  phase_ = 1;
}

// A drag takes kDragMoves + 2 updates: one for the press, one for each move and one for the lift.
void InputScript::PlayStroke() {
  if (finger_.Step()) Next();
}

void InputScript::PlayPress(const Command& c) {
  std::string label;
  engine::Vector2 centre;
  if (!OverlayLabel(c.args[0], label, centre)) {
    if (TimedOut()) Fail("no overlay label with \"" + c.args[0] + "\" after " + LimitText() + " s");
    return;
  }
  if (const std::string off = Finger::OffScreen(centre); !off.empty()) {
    Fail("a finger cannot press the overlay's \"" + label + "\" at " + Finger::PointText(centre) + ": " + off);
    return;
  }
  // The widget is pressed by its whole label, not by position; the centre serves only for the
  // screen check.
  engine::Gui::Press(label);
  Next();
}

void InputScript::PlayWaitObject(const Command& c) {
  if (ShownOrWait(c.args[0])) Next();
}

void InputScript::PlayWaitLog(const Command& c) {
  bool found = false;
  {
    // The lock must end with this block: Fail logs, and the sink takes the same non-recursive
    // mutex, so failing under the lock would deadlock.
    std::lock_guard lock(log_->mutex);
    for (std::size_t i = logMark_; i < log_->lines.size() && !found; ++i) {
      if (log_->lines[i].find(c.args[0]) == std::string::npos) continue;
      // Searching resumes after the matched line, so two waits for the same text need two lines.
      // Lines logged before a wait began still count if they come after the last match.
      logMark_ = i + 1;
      found = true;
    }
  }
  if (found) Next();
  else if (TimedOut()) Fail("no log line with \"" + c.args[0] + "\" after " + LimitText() + " s");
}

void InputScript::PlayWaitScene(const Command& c) {
  // The name alone is not enough: the wait also holds while a load is in progress.
  if (engine::SceneManager::ActiveSceneName() == c.args[0] && !engine::SceneManager::IsLoading()) Next();
  else if (TimedOut()) Fail("the scene \"" + c.args[0] + "\" has not loaded after " + LimitText() + " s");
}

void InputScript::PlayWaitSeconds(const Command& c) {
  if (Now() - started_ >= c.seconds) Next();
}

void InputScript::PlaySnapshot(const Command& c) {
  // A snapshot about an object waits for it and shows it where a finger could press it.
  if (c.args.size() > 1) {
    engine::GameObject* go = ShownOrWait(c.args[1]);
    if (!go) return;
    const Finger::Reach shown = Finger::On(go);
    if (!shown.problem.empty()) {
      Fail("the snapshot " + c.args[0] + " does not show " + shown.problem);
      return;
    }
  }
  const std::filesystem::path file = snapshotDir_ / (c.args[0] + ".png");
  std::error_code ec;
  // A directory that already exists is no error here, so later snapshots can share it.
  std::filesystem::create_directories(snapshotDir_, ec);
  if (ec || !engine::DrawFrame().WritePng(file)) {
    Fail("cannot write the snapshot " + file.string());
    return;
  }
  engine::Log::Info("velmoran: snapshot " + file.string());
  Next();
}

void InputScript::PlayPrint() {
  for (const std::string& line : Shown::Describe()) engine::Log::Info(line);
  Next();
}

void InputScript::PlayRepeat(const Command& c) {
  // Coming back from the end finds this repeat on top of the stack and keeps its first start time,
  // so the limit covers all passes together.
  if (repeats_.empty() || repeats_.back().index != index_) {
    if (Shown::Find(c.args[0])) {  // shown already: the lines inside are not played at all
      index_ = static_cast<std::size_t>(c.partner);
      Next();
      return;
    }
    repeats_.push_back({index_, Now()});
  }
  Next();
}

void InputScript::PlayEnd(const Command& c) {
  // Lands on the repeat itself, not after it, so PlayRepeat runs again next frame; phase and start
  // are therefore reset here instead of by Next.
  index_ = static_cast<std::size_t>(c.partner);
  phase_ = 0;
  started_ = -1;
}

void InputScript::PlayGoto(const Command& c) {
  if (c.args.size() > 1 && !Shown::Find(c.args[1])) {
    Next();
    return;
  }
  // Counted separately for each goto line; kGotoLimit jumps are allowed and the next one fails,
  // which stops an endless loop.
  if (++gotosTaken_[index_] > kGotoLimit) {
    Fail("goto " + c.args[0] + " taken more than " + std::to_string(kGotoLimit) + " times");
    return;
  }
  engine::Log::Info("input script line " + std::to_string(c.line) + ": goto " + c.args[0]);
  const std::string label = c.args[0];
  for (std::size_t i = 0; i < commands_.size(); ++i)
    if (commands_[i].kind == Kind::Label && commands_[i].args[0] == label) index_ = i;
  // The repeats the label lies outside of are left: their objects no longer end anything.
  while (!repeats_.empty()) {
    const Command& repeat = commands_[repeats_.back().index];
    // Innermost first: for a repeat at index 3 with its end at 9, a label at 6 keeps it open,
    // while one at 12 closes it and the next outer one is tested.
    if (repeats_.back().index < index_ && index_ < static_cast<std::size_t>(repeat.partner)) break;
    engine::Log::Info("input script line " + std::to_string(c.line) + ": goto " + label + " leaves the repeat of line " +
                      std::to_string(repeat.line));
    repeats_.pop_back();
  }
  Next();
}
