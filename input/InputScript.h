#pragma once
// The headless stand-in for a touch screen: a script of what a player does,
// played into the running client through the engine's input injection at the
// screen positions of the objects it names, so blockers and pop-ups stop a
// tap as they would stop a finger.
//
// Format: one command a line; blank lines and lines starting with "#" are
// skipped. Words are separated by blanks; a word holding blanks is written in
// double quotes, where \" is a quote and \\ a backslash. An object path is the
// name of a root object of the scene (a loaded panel is named after its
// template, e.g. "Login_Panel") followed by "/"-separated child names.
//
//   tap PATH                 press and release on the object (at the centre of its
//                            rectangle, or where it shows when that is covered)
//   type PATH TEXT           tap the input, then type TEXT into it key by key
//                            (each key goes through the input's limit and check)
//   drag PATH PATH           press on the first object, move to the second over the next
//                            frames, release there
//   drag PATH by DX DY       the same to the point DX pixels right and DY up of the press
//                            (a slingshot's pull; the point must lie on the screen)
//   press TEXT               press the developer overlay's button, toggle or tab whose
//                            label holds TEXT (the immediate-mode GUI, drawn over
//                            everything), once it is drawn inside the screen
//   wait object PATH [LIMIT] until the object exists and is shown
//   wait log TEXT [LIMIT]    until a log line holds TEXT (each line answers one wait)
//   wait scene NAME [LIMIT]  until the scene NAME has loaded
//   wait SECONDS             that many seconds of real time
//   snapshot NAME [PATH]     draws the screen into NAME.png in the snapshot folder
//                            (NAME: letters, digits, "-", "_" and "."); with PATH, the
//                            object the picture is about, which must be shown inside it
//                            and not covered (as a tap would find it)
//   print                    logs the scene, the screens present and every text shown
//   label NAME               a place a goto goes on from (NAME: letters, digits, "-", "_", ".")
//   goto NAME                goes on from the line after label NAME
//   goto NAME if PATH        the same when the object PATH is shown now; else the next line
//                            (a road's choice, as after a won or a lost fight)
//   repeat until object PATH [LIMIT]
//   ...
//   end                      plays the lines between again and again until the object PATH
//                            is shown: checked before every step of the lines inside, so a
//                            wait or tap inside gives way as soon as it shows (a drag under
//                            way is released first); LIMIT bounds the whole repeat (none
//                            given: only the waits inside bound it). Repeats may nest.
//
// A goto goes to a label of the script, at most kGotoLimit times each; one time more fails
// the script, so a road that loops ends. A goto to a label outside a repeat leaves that
// repeat: its object no longer ends anything.
//
// tap, type, drag and press first wait for their objects as "wait object" does; every
// wait gives up after LIMIT seconds (kWaitTimeout when none is given), which fails
// the script. They press only where a finger could (input/Finger.h): a point outside the
// screen, or an object that the graphic or collider there does not belong to, fails the
// line, naming both; a drag's end may lie anywhere on the screen: the finger lifts there.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "input/Finger.h"
#include "input/ScriptParser.h"

/// Plays a script, one step each frame, through the one finger.
class InputScript {
 public:
  /// Seconds of real time a wait lasts at most.
  static constexpr double kWaitTimeout = 30.0;
  /// How often one goto line may be taken.
  static constexpr int kGotoLimit = 5;

  using Kind = ScriptParser::Kind;
  using Command = ScriptParser::Command;
  enum class State { Running, Done, Failed };

  /// Plays commands; snapshots go to snapshotDir. It listens to the log from now on.
  InputScript(std::vector<Command> commands, std::filesystem::path snapshotDir);
  ~InputScript();
  InputScript(const InputScript&) = delete;
  InputScript& operator=(const InputScript&) = delete;

  /// Advances the script; call once at the end of every frame (injected input applies in the next).
  State Update();
  State Current() const { return state_; }

 private:
  void Fail(const std::string& message);
  void Next();
  /// Seconds the current command may wait.
  double WaitLimit() const;
  /// The limit as the failure line shows it ("30", "0.5").
  std::string LimitText() const;
  bool TimedOut() const;
  /// Leaves a repeat whose object has shown (or fails one past its limit); whether the script
  /// may go on in this frame.
  bool CheckRepeats();
  /// The shown object at a path, or none, failing the script once the wait is over.
  engine::GameObject* ShownOrWait(const std::string& path);
  /// Where the finger touches the object, or none, failing the script.
  std::optional<engine::Vector2> Reached(const engine::GameObject* go, const engine::GameObject* ignore = nullptr,
                                         Finger::Touch touch = Finger::Touch::Press);
  /// Taps the shown object at a path where a finger can; false while it waits or once it failed.
  bool TapShown(const std::string& path);

  // One step of the current command, one function a kind.
  void PlayTap(const Command& c);
  void PlayType(const Command& c);
  void PlayDrag(const Command& c);
  void PlayDragBy(const Command& c);
  void PlayStroke();
  void PlayPress(const Command& c);
  void PlayWaitObject(const Command& c);
  void PlayWaitLog(const Command& c);
  void PlayWaitScene(const Command& c);
  void PlayWaitSeconds(const Command& c);
  void PlaySnapshot(const Command& c);
  void PlayPrint();
  void PlayRepeat(const Command& c);
  void PlayEnd(const Command& c);
  void PlayGoto(const Command& c);

  std::vector<Command> commands_;
  std::filesystem::path snapshotDir_;
  std::size_t index_ = 0;
  int phase_ = 0;
  /// The times each goto line was taken, by its index (one entry a command).
  std::vector<int> gotosTaken_;
  /// Frames a drag moves in between its press and its release.
  static constexpr int kDragMoves = 4;
  Finger finger_;
  /// The repeats being played, outermost first: the index of their command and when they began.
  struct Repeat {
    std::size_t index;
    double started;
  };
  std::vector<Repeat> repeats_;
  double started_ = -1;
  State state_ = State::Running;
  /// Log lines since the script began (written from any thread), and the first one a log wait
  /// may still answer with.
  struct LogRecord;
  std::shared_ptr<LogRecord> log_;
  std::size_t logMark_ = 0;
  engine::Log::Sink previousSink_;
};
