#include "screens/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Render.h"
#include "engine/resources/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "framework/core/GameManager.h"
#include "framework/ui/BaseUISystem.h"
#include "state/CacheSystem.h"

struct InputScript::LogRecord {
  std::mutex mutex;
  std::vector<std::string> lines;
};

namespace {

// Splits a line into words; a quoted word may hold blanks. False on an unclosed quote or a bad escape.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& problem) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            problem = "a backslash in quotes must be followed by \" or \\";
            return false;
          }
          word += line[i++];
          continue;
        }
        word += c;
      }
      if (!closed) {
        problem = "a quote is not closed";
        return false;
      }
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        problem = "a closing quote must end its word";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

std::optional<double> Seconds(const std::string& text) {
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !(value >= 0 && value <= 1e6)) return std::nullopt;
  return value;
}

// A whole number of pixels a drag moves, within a screen's reach.
std::optional<int> Pixels(const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < -100000 || value > 100000) return std::nullopt;
  return value;
}

bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool GoodPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string::npos;
}

double Now() { return engine::Engine::RealtimeSinceStartup(); }

// Where a finger presses an object: a UI object at its rectangle's centre, an object of the
// 3D scene (a stage spot, a model) where the game's 3D camera shows it.
// The camera that shows the 3D scene: the game's, or in a scene without the game (a developer's
// test scene) the main camera.
engine::Camera* SceneCamera() {
  GameManager* gm = GameManager::Instance();
  auto cache = gm ? gm->CacheSystem() : nullptr;
  engine::Camera* camera = cache ? cache->Camera3D() : nullptr;
  return camera ? camera : engine::Camera::Main();
}

engine::Vector2 ScreenPointOf(const engine::GameObject* go) {
  if (go->GetComponent<engine::RectTransform>()) return engine::ScreenCenterOf(go);
  engine::Camera* camera = SceneCamera();
  if (!camera) return engine::ScreenCenterOf(go);
  const engine::Vector3 p = camera->WorldToScreenPoint(go->transform().Position());
  return {p.x, p.y};
}

std::string PointText(engine::Vector2 p) {
  std::ostringstream text;
  text << "(" << p.x << ", " << p.y << ")";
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
    if (labels.empty()) labels.push_back(w.text);
    for (const std::string& l : labels) {
      if (l.find(text) == std::string::npos) continue;
      label = l;
      centre = {(w.rect.x + w.rect.width / 2) * w.matrix.scale.x + w.matrix.translation.x,
                (w.rect.y + w.rect.height / 2) * w.matrix.scale.y + w.matrix.translation.y};
      return true;
    }
  }
  return false;
}

// Pairs each repeat with its end (partner indexes); an end without a repeat and a repeat
// without an end are reported and left out.
void PairRepeats(std::vector<InputScript::Command>& commands, std::vector<InputScript::Error>& errors) {
  using Kind = InputScript::Kind;
  std::vector<bool> unpaired(commands.size(), false);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind == Kind::RepeatUntil) open.push_back(i);
    if (commands[i].kind != Kind::End) continue;
    if (open.empty()) {
      errors.push_back({commands[i].line, "end without a repeat"});
      unpaired[i] = true;
    } else {
      open.pop_back();
    }
  }
  for (std::size_t at : open) {
    errors.push_back({commands[at].line, "repeat without an end"});
    unpaired[at] = true;
  }
  for (std::size_t i = commands.size(); i-- > 0;)
    if (unpaired[i]) commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(i));
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind == Kind::RepeatUntil) open.push_back(i);
    if (commands[i].kind != Kind::End) continue;
    commands[i].partner = static_cast<int>(open.back());
    commands[open.back()].partner = static_cast<int>(i);
    open.pop_back();
  }
}

}  // namespace

InputScript::Reach InputScript::FingerOn(const engine::GameObject* go, const engine::GameObject* ignore, Touch touch) {
  Reach reach;
  const bool ui = go->GetComponent<engine::RectTransform>() != nullptr;
  reach.point = ScreenPointOf(go);
  const std::string name = "\"" + go->transform().Path() + "\"";
  if (!ui) {
    engine::Camera* camera = SceneCamera();
    if (camera && camera->WorldToScreenPoint(go->transform().Position()).z <= 0) {
      reach.problem = name + " lies behind the 3D camera";
      return reach;
    }
  }
  const int width = engine::Device::ScreenWidth(), height = engine::Device::ScreenHeight();
  const engine::Vector2 p = reach.point;
  if (!(p.x >= 0 && p.y >= 0 && p.x < width && p.y < height)) {
    reach.problem = name + " at " + PointText(p) + " lies outside the " + std::to_string(width) + "x" +
                    std::to_string(height) + " screen";
    return reach;
  }
  for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(p)) {
    const engine::GameObject* top = hit.gameObject.Get();
    if (!top || (ignore && top->transform().IsChildOf(&ignore->transform()))) continue;
    if (ui && top->transform().IsChildOf(&go->transform())) return reach;
    reach.problem = name + " at " + PointText(p) + " is covered by \"" + top->transform().Path() + "\", which takes the hit";
    return reach;
  }
  if (ui && touch == Touch::Press)
    reach.problem = name + " at " + PointText(p) + " takes no hit: it has no graphic a finger could press";
  return reach;
}

std::vector<InputScript::Command> InputScript::Parse(std::string_view text, std::vector<Error>& errors) {
  std::vector<Command> commands;
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    std::vector<std::string> words;
    std::string problem;
    auto bad = [&](const std::string& message) { errors.push_back({lineNo, message}); };
    if (!SplitWords(line, words, problem)) {
      bad(problem);
      continue;
    }
    if (words.empty() || words.front().front() == '#') continue;
    Command c;
    c.line = lineNo;
    const std::string& verb = words[0];
    const std::size_t n = words.size() - 1;
    auto paths = [&](std::size_t from) {
      for (std::size_t i = from; i < words.size(); ++i)
        if (!GoodPath(words[i])) {
          bad("\"" + words[i] + "\" is not an object path (names joined by \"/\")");
          return false;
        }
      return true;
    };
    if (verb == "tap") {
      if (n != 1) { bad("tap takes one object path"); continue; }
      if (!paths(1)) continue;
      c.kind = Kind::Tap;
    } else if (verb == "type") {
      if (n != 2) { bad("type takes an object path and a text (quote a text with blanks)"); continue; }
      if (!GoodPath(words[1])) { bad("\"" + words[1] + "\" is not an object path (names joined by \"/\")"); continue; }
      c.kind = Kind::Type;
    } else if (verb == "drag" && n == 4 && words[2] == "by") {
      if (!GoodPath(words[1])) { bad("\"" + words[1] + "\" is not an object path (names joined by \"/\")"); continue; }
      if (!Pixels(words[3]) || !Pixels(words[4])) { bad("drag by takes two whole numbers of pixels, right and up"); continue; }
      words.erase(words.begin() + 2);
      c.kind = Kind::DragBy;
    } else if (verb == "drag") {
      if (n != 2) { bad("drag takes two object paths, or an object path, \"by\" and two numbers of pixels"); continue; }
      if (!paths(1)) continue;
      c.kind = Kind::Drag;
    } else if (verb == "press") {
      if (n != 1 || words[1].empty()) { bad("press takes the text of an overlay label"); continue; }
      c.kind = Kind::Press;
    } else if (verb == "wait") {
      if (n == 1) {
        const std::optional<double> s = Seconds(words[1]);
        if (!s) { bad("wait takes \"object PATH\", \"log TEXT\", \"scene NAME\" or seconds from 0 to 1000000"); continue; }
        c.kind = Kind::WaitSeconds;
        c.seconds = *s;
        words.pop_back();
      } else if ((n == 2 || n == 3) && (words[1] == "object" || words[1] == "log" || words[1] == "scene")) {
        // An optional last word sets how long this wait may last.
        if (n == 3) {
          const std::optional<double> limit = Seconds(words[3]);
          if (!limit || *limit <= 0) { bad("a wait's limit is seconds above 0, up to 1000000"); continue; }
          c.seconds = *limit;
          words.pop_back();
        }
        if (words[1] == "object" && !GoodPath(words[2])) {
          bad("\"" + words[2] + "\" is not an object path (names joined by \"/\")");
          continue;
        }
        if (words[2].empty()) { bad("wait " + words[1] + " takes a text"); continue; }
        c.kind = words[1] == "object" ? Kind::WaitObject : words[1] == "log" ? Kind::WaitLog : Kind::WaitScene;
        words.erase(words.begin() + 1);
      } else {
        bad("wait takes \"object PATH\", \"log TEXT\", \"scene NAME\" or seconds");
        continue;
      }
    } else if (verb == "snapshot") {
      if (n < 1 || n > 2 || !PlainFileName(words[1])) {
        bad("snapshot takes a name of letters, digits, \"-\", \"_\" and \".\", and the path of what it shows");
        continue;
      }
      if (n == 2 && !GoodPath(words[2])) { bad("bad object path \"" + words[2] + "\""); continue; }
      c.kind = Kind::Snapshot;
    } else if (verb == "print") {
      if (n != 0) { bad("print takes nothing"); continue; }
      c.kind = Kind::Print;
    } else if (verb == "repeat") {
      if ((n != 3 && n != 4) || words[1] != "until" || words[2] != "object") {
        bad("repeat takes \"until object PATH\" and a limit in seconds");
        continue;
      }
      if (!GoodPath(words[3])) { bad("\"" + words[3] + "\" is not an object path (names joined by \"/\")"); continue; }
      if (n == 4) {
        const std::optional<double> limit = Seconds(words[4]);
        if (!limit || *limit <= 0) { bad("a repeat's limit is seconds above 0, up to 1000000"); continue; }
        c.seconds = *limit;
        words.pop_back();
      }
      words.erase(words.begin() + 1, words.begin() + 3);
      c.kind = Kind::RepeatUntil;
    } else if (verb == "end") {
      if (n != 0) { bad("end takes nothing"); continue; }
      c.kind = Kind::End;
    } else if (verb == "label") {
      if (n != 1 || !PlainFileName(words[1])) { bad("label takes a name of letters, digits, \"-\", \"_\" and \".\""); continue; }
      if (std::any_of(commands.begin(), commands.end(),
                      [&](const Command& other) { return other.kind == Kind::Label && other.args[0] == words[1]; })) {
        bad("label " + words[1] + " twice");
        continue;
      }
      c.kind = Kind::Label;
    } else if (verb == "goto") {
      if ((n != 1 && n != 3) || (n == 3 && words[2] != "if")) { bad("goto takes a label, or a label, \"if\" and an object path"); continue; }
      if (n == 3 && !GoodPath(words[3])) { bad("\"" + words[3] + "\" is not an object path (names joined by \"/\")"); continue; }
      if (n == 3) words.erase(words.begin() + 2);
      c.kind = Kind::Goto;
    } else {
      bad("unknown command \"" + verb + "\"");
      continue;
    }
    c.args.assign(words.begin() + 1, words.end());
    commands.push_back(std::move(c));
  }
  // A goto needs its label somewhere in the script, before it or after it.
  for (auto it = commands.begin(); it != commands.end();) {
    const bool lost = it->kind == Kind::Goto && std::none_of(commands.begin(), commands.end(), [&](const Command& l) {
                        return l.kind == Kind::Label && l.args[0] == it->args[0];
                      });
    if (!lost) {
      ++it;
      continue;
    }
    errors.push_back({it->line, "goto " + it->args[0] + ": the script has no such label"});
    it = commands.erase(it);
  }
  PairRepeats(commands, errors);
  std::stable_sort(errors.begin(), errors.end(), [](const Error& a, const Error& b) { return a.line < b.line; });
  return commands;
}

std::optional<std::vector<InputScript::Command>> InputScript::Load(const std::filesystem::path& file,
                                                                   std::vector<Error>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back({0, "cannot read " + file.string()});
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), errors);
}

InputScript::InputScript(std::vector<Command> commands, std::filesystem::path snapshotDir)
    : commands_(std::move(commands)), snapshotDir_(std::move(snapshotDir)), log_(std::make_shared<LogRecord>()) {
  auto record = log_;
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

engine::GameObject* InputScript::FindShown(const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (engine::GameObject* root : engine::World::Roots()) {
    if (!root || root->Name() != rootName || !root->ActiveInHierarchy()) continue;
    engine::GameObject* go = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
    if (go && go->ActiveInHierarchy()) return go;
  }
  return nullptr;
}

std::vector<std::string> InputScript::Describe() {
  std::vector<std::string> lines;
  std::string screens;
  if (GameManager* gm = GameManager::Instance()) {
    for (const std::string& name : gm->SystemNames()) {
      auto system = gm->GetSystem(name);
      if (std::dynamic_pointer_cast<BaseUISystem>(system)) screens += (screens.empty() ? "" : ", ") + name;
    }
  }
  lines.push_back("screen: scene " + engine::SceneManager::ActiveSceneName() + "; screens " +
                  (screens.empty() ? "none" : screens));
  for (engine::GameObject* root : engine::World::Roots()) {
    if (!root || !root->ActiveInHierarchy() || !root->GetComponent<engine::Canvas>()) continue;
    for (engine::InputField* input : root->GetComponentsInChildren<engine::InputField>())
      lines.push_back("  input " + input->gameObject()->transform().Path() + ": \"" + input->GetText() + "\"");
    for (engine::Text* label : root->GetComponentsInChildren<engine::Text>()) {
      if (label->text.empty() || !label->Enabled()) continue;
      // An input's own labels are told by the input's line.
      bool inInput = false;
      for (const engine::Transform* t = label->gameObject()->transform().Parent(); t && !inInput; t = t->Parent())
        inInput = t->gameObject()->GetComponent<engine::InputField>() != nullptr;
      if (!inInput) lines.push_back("  text " + label->gameObject()->transform().Path() + ": " + label->text);
    }
  }
  return lines;
}

void InputScript::Fail(const std::string& message) {
  const Command& c = commands_[index_];
  engine::Log::Error("input script line " + std::to_string(c.line) + ": " + message);
  state_ = State::Failed;
}

void InputScript::Next() {
  ++index_;
  phase_ = 0;
  started_ = -1;
}

double InputScript::WaitLimit() const {
  const Command& c = commands_[index_];
  const bool ownLimit = c.kind == Kind::WaitObject || c.kind == Kind::WaitLog || c.kind == Kind::WaitScene;
  return ownLimit && c.seconds > 0 ? c.seconds : kWaitTimeout;
}

bool InputScript::TimedOut() const { return Now() - started_ > WaitLimit(); }

std::string InputScript::LimitText() const {
  std::ostringstream text;
  text << WaitLimit();
  return text.str();
}

bool InputScript::CheckRepeats() {
  for (std::size_t i = 0; i < repeats_.size(); ++i) {
    const Command& repeat = commands_[repeats_[i].index];
    if (FindShown(repeat.args[0])) {
      if (commands_[index_].kind == Kind::Drag && phase_ > 0) engine::Input::MouseUp(dragTo_);
      engine::Log::Info("input script line " + std::to_string(repeat.line) + ": \"" + repeat.args[0] +
                        "\" is shown; the repeat ends");
      index_ = static_cast<std::size_t>(repeat.partner);
      repeats_.resize(i);
      Next();
      return false;
    }
    if (repeat.seconds > 0 && Now() - repeats_[i].started > repeat.seconds) {
      index_ = repeats_[i].index;
      std::ostringstream limit;
      limit << repeat.seconds;
      Fail("no shown object \"" + repeat.args[0] + "\" after " + limit.str() + " s of repeats");
      return false;
    }
  }
  return true;
}

InputScript::State InputScript::Update() {
  if (state_ != State::Running) return state_;
  if (index_ >= commands_.size()) return state_ = State::Done;
  if (!CheckRepeats()) {
    if (state_ == State::Running && index_ >= commands_.size()) state_ = State::Done;
    return state_;
  }
  const Command& c = commands_[index_];
  if (started_ < 0) started_ = Now();
  auto shownOrWait = [&](const std::string& path) -> engine::GameObject* {
    engine::GameObject* go = FindShown(path);
    if (!go && TimedOut()) Fail("no shown object \"" + path + "\" after " + LimitText() + " s");
    return go;
  };
  Reach reach;
  auto reached = [&](const engine::GameObject* go, const engine::GameObject* ignore = nullptr,
                     Touch touch = Touch::Press) {
    reach = FingerOn(go, ignore, touch);
    if (reach.problem.empty()) return true;
    Fail("a finger cannot press " + reach.problem);
    return false;
  };
  switch (c.kind) {
    case Kind::Tap:
      if (engine::GameObject* go = shownOrWait(c.args[0])) {
        if (!reached(go)) break;
        engine::Input::Click(reach.point);
        Next();
      }
      break;
    case Kind::Type:
      if (phase_ == 0) {
        if (engine::GameObject* go = shownOrWait(c.args[0])) {
          if (!reached(go)) break;
          engine::Input::Click(reach.point);
          phase_ = 1;
        }
      } else {
        engine::Input::TypeText(c.args[1]);
        Next();
      }
      break;
    case Kind::Drag:
    case Kind::DragBy:
      // A finger's drag: pressed in one frame, moved over the next frames, lifted in the last,
      // so that gestures which follow the finger frame by frame see it as they would on a phone.
      if (phase_ == 0 && c.kind == Kind::DragBy) {
        engine::GameObject* from = shownOrWait(c.args[0]);
        if (!from || !reached(from)) break;
        dragFrom_ = reach.point;
        dragTo_ = dragFrom_ + engine::Vector2{static_cast<float>(*Pixels(c.args[1])), static_cast<float>(*Pixels(c.args[2]))};
        const int width = engine::Device::ScreenWidth(), height = engine::Device::ScreenHeight();
        if (!(dragTo_.x >= 0 && dragTo_.y >= 0 && dragTo_.x < width && dragTo_.y < height)) {
          Fail("a finger cannot move to " + PointText(dragTo_) + ": it lies outside the " + std::to_string(width) + "x" +
               std::to_string(height) + " screen");
          break;
        }
        engine::Input::MouseDown(dragFrom_);
        phase_ = 1;
      } else if (phase_ == 0) {
        engine::GameObject* from = shownOrWait(c.args[0]);
        engine::GameObject* to = from ? shownOrWait(c.args[1]) : nullptr;
        if (from && to) {
          if (!reached(from)) break;
          dragFrom_ = reach.point;
          // The dragged object (or the copy that follows the finger) may lie over the drop point,
          // and the finger may lift where nothing takes a hit.
          if (!reached(to, from, Touch::Lift)) break;
          dragTo_ = reach.point;
          engine::Input::MouseDown(dragFrom_);
          phase_ = 1;
        }
      } else if (phase_ <= kDragMoves) {
        engine::Input::MouseMove(engine::Vector2::Lerp(dragFrom_, dragTo_, static_cast<float>(phase_) / kDragMoves));
        ++phase_;
      } else {
        engine::Input::MouseUp(dragTo_);
        Next();
      }
      break;
    case Kind::Press: {
      std::string label;
      engine::Vector2 centre;
      if (!OverlayLabel(c.args[0], label, centre)) {
        if (TimedOut()) Fail("no overlay label with \"" + c.args[0] + "\" after " + LimitText() + " s");
        break;
      }
      const int width = engine::Device::ScreenWidth(), height = engine::Device::ScreenHeight();
      if (!(centre.x >= 0 && centre.y >= 0 && centre.x < width && centre.y < height)) {
        Fail("a finger cannot press the overlay's \"" + label + "\" at " + PointText(centre) + ": it lies outside the " +
             std::to_string(width) + "x" + std::to_string(height) + " screen");
        break;
      }
      engine::Gui::Press(label);
      Next();
      break;
    }
    case Kind::WaitObject:
      if (shownOrWait(c.args[0])) Next();
      break;
    case Kind::WaitLog: {
      bool found = false;
      {
        std::lock_guard lock(log_->mutex);
        for (std::size_t i = logMark_; i < log_->lines.size() && !found; ++i) {
          if (log_->lines[i].find(c.args[0]) == std::string::npos) continue;
          logMark_ = i + 1;
          found = true;
        }
      }
      if (found) Next();
      else if (TimedOut()) Fail("no log line with \"" + c.args[0] + "\" after " + LimitText() + " s");
      break;
    }
    case Kind::WaitScene:
      if (engine::SceneManager::ActiveSceneName() == c.args[0] && !engine::SceneManager::IsLoading()) Next();
      else if (TimedOut()) Fail("the scene \"" + c.args[0] + "\" has not loaded after " + LimitText() + " s");
      break;
    case Kind::WaitSeconds:
      if (Now() - started_ >= c.seconds) Next();
      break;
    case Kind::Snapshot: {
      // A snapshot about an object waits for it and shows it where a finger could press it.
      if (c.args.size() > 1) {
        engine::GameObject* go = shownOrWait(c.args[1]);
        if (!go) break;
        const Reach shown = FingerOn(go);
        if (!shown.problem.empty()) {
          Fail("the snapshot " + c.args[0] + " does not show " + shown.problem);
          break;
        }
      }
      const std::filesystem::path file = snapshotDir_ / (c.args[0] + ".png");
      std::error_code ec;
      std::filesystem::create_directories(snapshotDir_, ec);
      if (ec || !engine::DrawFrame().WritePng(file)) {
        Fail("cannot write the snapshot " + file.string());
        break;
      }
      engine::Log::Info("velmoran: snapshot " + file.string());
      Next();
      break;
    }
    case Kind::Print:
      for (const std::string& line : Describe()) engine::Log::Info(line);
      Next();
      break;
    case Kind::RepeatUntil:
      if (repeats_.empty() || repeats_.back().index != index_) {
        if (FindShown(c.args[0])) {  // shown already: the lines inside are not played at all
          index_ = static_cast<std::size_t>(c.partner);
          Next();
          break;
        }
        repeats_.push_back({index_, Now()});
      }
      Next();
      break;
    case Kind::End:
      index_ = static_cast<std::size_t>(c.partner);
      phase_ = 0;
      started_ = -1;
      break;
    case Kind::Label:
      Next();
      break;
    case Kind::Goto: {
      if (c.args.size() > 1 && !FindShown(c.args[1])) {
        Next();
        break;
      }
      gotosTaken_.resize(commands_.size());
      if (++gotosTaken_[index_] > kGotoLimit) {
        Fail("goto " + c.args[0] + " taken more than " + std::to_string(kGotoLimit) + " times");
        break;
      }
      engine::Log::Info("input script line " + std::to_string(c.line) + ": goto " + c.args[0]);
      const std::string label = c.args[0];
      for (std::size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].kind == Kind::Label && commands_[i].args[0] == label) index_ = i;
      Next();
      break;
    }
  }
  if (state_ == State::Running && index_ >= commands_.size()) state_ = State::Done;
  return state_;
}
