#pragma once
// The reader of input scripts: the text of a script (the format is told in input/InputScript.h)
// becomes its commands; every bad line is reported with its number and left out.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScriptParser {
 public:
  enum class Kind { Tap, Type, Drag, DragBy, Press, WaitObject, WaitLog, WaitScene, WaitSeconds, Snapshot, Print,
                    Label, Goto, RepeatUntil, End };
  struct Command {
    Kind kind = Kind::Print;
    /// Object paths, a text or a name, as the kind needs (a goto: the label, then the path
    /// of its condition if it has one).
    std::vector<std::string> args;
    /// The length of a timed wait, or the limit of a wait for an object, log line or scene
    /// (0: the player's default limit).
    double seconds = 0;
    /// Its line in the script (from 1).
    int line = 0;
    /// A repeat's "end" and an end's repeat (command indexes); -1 for the other kinds.
    int partner = -1;
    bool operator==(const Command&) const = default;
  };
  struct Error {
    int line = 0;
    std::string message;
    bool operator==(const Error&) const = default;
  };

  /// Reads a script; every bad line adds an error naming its line.
  static std::vector<Command> Parse(std::string_view text, std::vector<Error>& errors);
  /// The script of a file; none with an error when it cannot be read.
  static std::optional<std::vector<Command>> Load(const std::filesystem::path& file, std::vector<Error>& errors);
  /// A whole number of pixels a drag moves, within a screen's reach; none for another word.
  static std::optional<int> Pixels(const std::string& text);
};
