/*
 * Turns the text of a script into a list of commands, one line at a time: the line is split into
 * words, checked by its verb, stripped of filler words and appended. A bad line adds an error and
 * is dropped while reading goes on, so one call can report several problems. Two passes over the
 * whole list follow, since a goto may name a later label and a repeat ends further down. Lost
 * gotos go first and repeats are paired last, because pairing stores indexes into the list that a
 * later erase would shift.
 */
#include "input/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "framework/data/ZmCells.h"

namespace {

// Splits a line into words; a quoted word may hold blanks. False on an unclosed quote or a bad escape.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& problem) {
  std::size_t i = 0;
  while (i < line.size()) {
    // A carriage return counts as a blank, so lines ending in CRLF leave none on their last
    // unquoted word.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    // A quote opens a quoted word only at the word's start; inside an unquoted word it is an
    // ordinary character. A pair of quotes with nothing between them still yields a word, an empty
    // one, so the verbs have to check for that themselves.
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
          // The character after the backslash is taken as it is and skipped, so an escaped quote
          // does not close the word.
          word += line[i++];
          continue;
        }
        word += c;
      }
      if (!closed) {
        problem = "a quote is not closed";
        return false;
      }
      // Without this check "a"b would silently become the two words a and b.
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

// The whole word must be a number: "1.5s" stops at the s and gives none. The range is tested in
// the negated form so that NaN, for which every comparison is false, is refused too.
std::optional<double> Seconds(const std::string& text) {
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !(value >= 0 && value <= 1e6)) return std::nullopt;
  return value;
}

// Snapshot names and labels share this rule. Slashes and backslashes are not among the characters,
// so a name cannot lead into another folder; "." and ".." are refused apart because their
// characters would pass.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Refuses every path with an empty name in it: "/A", "A/" and "A//B". Blanks within a name are
// allowed.
bool GoodPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string::npos;
}

// Pairs each repeat with its end (partner indexes); an end without a repeat and a repeat
// without an end are reported and left out.
void PairRepeats(std::vector<ScriptParser::Command>& commands, std::vector<ScriptParser::Error>& errors) {
  using Kind = ScriptParser::Kind;
  // Commands are only marked in this pass; erasing at once would shift the indexes held in open.
  std::vector<bool> unpaired(commands.size(), false);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind == Kind::RepeatUntil) open.push_back(i);
    if (commands[i].kind != Kind::End) continue;
    if (open.empty()) {
      errors.push_back({commands[i].line, "end without a repeat"});
      unpaired[i] = true;
    } else {
      // The last repeat opened is the one closed. With repeat, repeat, end, the end takes the
      // second repeat, and the first stays in open to be reported below.
      open.pop_back();
    }
  }
  for (std::size_t at : open) {
    errors.push_back({commands[at].line, "repeat without an end"});
    unpaired[at] = true;
  }
  // Erasing runs from the back so that the lower indexes still match their marks in unpaired.
  for (std::size_t i = commands.size(); i-- > 0;)
    if (unpaired[i]) commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(i));
  // Partners are set only now because they index the shortened list. Each end still here has its
  // repeat before it, so open.back() is one pushed in this loop; indexes left over from the first
  // pass lie beneath and are not reached.
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind == Kind::RepeatUntil) open.push_back(i);
    if (commands[i].kind != Kind::End) continue;
    commands[i].partner = static_cast<int>(open.back());
    commands[open.back()].partner = static_cast<int>(i);
    open.pop_back();
  }
}

}  // namespace

// Both bounds are allowed, and negative numbers move left or down.
std::optional<int> ScriptParser::Pixels(const std::string& text) {
  const std::optional<int> value = ZmParseStrictInt(text);
  if (!value || *value < -100000 || *value > 100000) return std::nullopt;
  return value;
}

std::vector<ScriptParser::Command> ScriptParser::Parse(std::string_view text, std::vector<Error>& errors) {
  std::vector<Command> commands;
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    // The last line has no newline: find gives npos, which is cut to the text's size. For "ab" end
    // is 2 and start becomes 3, which ends the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    std::vector<std::string> words;
    std::string problem;
    // Only records the error; each caller must still continue to drop the line.
    auto bad = [&](const std::string& message) { errors.push_back({lineNo, message}); };
    if (!SplitWords(line, words, problem)) {
      bad(problem);
      continue;
    }
    if (words.empty() || words.front().front() == '#') continue;
    Command c;
    c.line = lineNo;
    // The reference stays valid because the erases below begin behind the first word. n is the
    // count as written and does not follow those erases.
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
      // Only the first word is checked as a path; the text may be anything, even empty.
      if (!GoodPath(words[1])) { bad("\"" + words[1] + "\" is not an object path (names joined by \"/\")"); continue; }
      c.kind = Kind::Type;
    } else if (verb == "drag" && n == 4 && words[2] == "by") {
      if (!GoodPath(words[1])) { bad("\"" + words[1] + "\" is not an object path (names joined by \"/\")"); continue; }
      // The numbers are only checked here; args keep them as text.
      if (!Pixels(words[3]) || !Pixels(words[4])) { bad("drag by takes two whole numbers of pixels, right and up"); continue; }
      // "drag A by 10 -5" leaves the args A, 10 and -5.
      words.erase(words.begin() + 2);
      c.kind = Kind::DragBy;
    } else if (verb == "drag") {
      if (n != 2) { bad("drag takes two object paths, or an object path, \"by\" and two numbers of pixels"); continue; }
      if (!paths(1)) continue;
      c.kind = Kind::Drag;
    } else if (verb == "press") {
      // An empty text is refused because every label would hold it.
      if (n != 1 || words[1].empty()) { bad("press takes the text of an overlay label"); continue; }
      c.kind = Kind::Press;
    } else if (verb == "wait") {
      if (n == 1) {
        const std::optional<double> s = Seconds(words[1]);
        if (!s) { bad("wait takes \"object PATH\", \"log TEXT\", \"scene NAME\" or seconds from 0 to 1000000"); continue; }
        c.kind = Kind::WaitSeconds;
        c.seconds = *s;
        // The length now lives in seconds, so args ends up empty.
        words.pop_back();
      } else if ((n == 2 || n == 3) && (words[1] == "object" || words[1] == "log" || words[1] == "scene")) {
        // An optional last word sets how long this wait may last.
        if (n == 3) {
          const std::optional<double> limit = Seconds(words[3]);
          // Zero is refused because seconds of 0 already means that no limit was given.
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
        // Dropping the word that chose the kind puts the path or text first: "wait log ready 5"
        // gives WaitLog with the arg ready and seconds 5.
        words.erase(words.begin() + 1);
      } else {
        bad("wait takes \"object PATH\", \"log TEXT\", \"scene NAME\" or seconds");
        continue;
      }
    } else if (verb == "snapshot") {
      // The count is tested first, so words[1] is read only when it exists.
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
      // Removes "until" and "object": "repeat until object A/B 20" leaves the arg A/B and seconds
      // 20.
      words.erase(words.begin() + 1, words.begin() + 3);
      c.kind = Kind::RepeatUntil;
    } else if (verb == "end") {
      if (n != 0) { bad("end takes nothing"); continue; }
      c.kind = Kind::End;
    } else if (verb == "label") {
      if (n != 1 || !PlainFileName(words[1])) { bad("label takes a name of letters, digits, \"-\", \"_\" and \".\""); continue; }
      // A repeated name is reported and the later label dropped, so a goto has one target.
      if (std::any_of(commands.begin(), commands.end(),
                      [&](const Command& other) { return other.kind == Kind::Label && other.args[0] == words[1]; })) {
        bad("label " + words[1] + " twice");
        continue;
      }
      c.kind = Kind::Label;
    } else if (verb == "goto") {
      if ((n != 1 && n != 3) || (n == 3 && words[2] != "if")) { bad("goto takes a label, or a label, \"if\" and an object path"); continue; }
      if (n == 3 && !GoodPath(words[3])) { bad("\"" + words[3] + "\" is not an object path (names joined by \"/\")"); continue; }
      // Without the "if", a conditional goto has two args, label and path, and a plain one has
      // one.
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
  // The passes above append their errors behind those of the line loop, whatever their line.
  // Entries the caller already had in errors are sorted along.
  std::stable_sort(errors.begin(), errors.end(), [](const Error& a, const Error& b) { return a.line < b.line; });
  return commands;
}

std::optional<std::vector<ScriptParser::Command>> ScriptParser::Load(const std::filesystem::path& file,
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
