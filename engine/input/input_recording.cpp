/*
 * Writes an InputRecording out as lines of text and parses such text back into one. WriteRecording
 * appends the sections in a fixed order, and Parser expects them in that same order, so a change
 * to one side must be matched in the other. Parser's steps share the current line, the error text
 * and a LineReader that only moves forward, which is why they must run in the order Run calls
 * them. Parsing works on views into the caller's text; strings are copied only when stored in the
 * result.
 */
#include "engine/input/input_recording.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

// Indexed by the numeric value of InputEventKind, in both directions, so the order must follow the
// enum.
constexpr std::array<std::string_view, 5> kKindNames = {"button", "move", "touch", "key", "release-all"};
// Indexed by TouchPhase in the same way as the kinds.
constexpr std::array<std::string_view, 5> kPhaseNames = {"began", "moved", "stationary", "ended", "canceled"};
// The codes an event may carry: buttons, fingers and keys are all small numbers.
constexpr int kMaxCode = 1 << 16;

// Zero-padded because ParseHash accepts exactly 16 digits: 7 becomes 0000000000000007.
std::string Hex(uint64_t value) { return fmt::format("{:016x}", value); }

// The lines of the text, one at a time, counted from 1 for the error messages.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // Leaves `line` a view into the text, without its newline. A final newline ends the last line
  // and does not start an empty one: "a\nb\n" and "a\nb" both give two lines.
  bool Next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    const size_t end = text_.find('\n', at_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(at_, stop - at_);
    // With no newline left this lands one past the size, so the check at the top tests >= and not
    // ==.
    at_ = stop + 1;
    ++number_;
    return true;
  }
  int64_t Number() const { return number_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int64_t number_ = 0;
};

// Splits a line at single spaces; empty fields (two spaces, a trailing space) stay, so that
// they fail the field they stand for.
std::vector<std::string_view> Fields(std::string_view line) {
  // Never returned empty: an empty line gives one empty field, and "1  2" gives "1", "" and "2".
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (true) {
    const size_t space = line.find(' ', at);
    if (space == std::string_view::npos) {
      fields.push_back(line.substr(at));
      return fields;
    }
    fields.push_back(line.substr(at, space - at));
    at = space + 1;
  }
}

// Succeeds only if the whole text is the number, so "12x" and " 12" fail. from_chars also reports
// a value too large for T, and takes no minus sign for an unsigned T, so the type of `value` sets
// the range.
template <class T>
bool ParseInt(std::string_view text, T& value, int base = 10) {
  if (text.empty() || text.front() == '+') return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Sixteen hex digits fill 64 bits exactly, so a text of the right length cannot overflow.
bool ParseHash(std::string_view text, uint64_t& value) { return text.size() == 16 && ParseInt(text, value, 16); }

// from_chars reads "inf" and "nan" as floats; the isfinite test turns them away.
bool ParseFloat(std::string_view text, float& value) {
  if (text.empty()) return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(value);
}

// The index found is the enum value the callers cast to; names must match exactly, case included.
template <size_t N>
bool ParseName(std::string_view text, const std::array<std::string_view, N>& names, int& index) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == text) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// Text the header carries: printable, one line, of a bounded length.
bool PlainText(std::string_view text) {
  if (text.size() > InputRecording::kMaxTextLength) return false;
  // Read as unsigned char so that bytes from 0x80 up, as in UTF-8 text, are not taken for negative
  // values below 0x20. Empty text passes.
  for (const unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// Reads the recording line by line; the first problem stops it with its line number.
class Parser {
 public:
  explicit Parser(std::string_view text) : lines_(text) {}

  RecordingReadResult Run() {
    InputRecording r;
    // The && chain stops at the first step that fails, which has already set error_; the
    // half-filled recording is dropped.
    if (!Header(r) || !Args(r) || !Events(r) || !Frames(r) || !Hashes(r) || !End(r)) return {std::nullopt, error_};
    return {std::move(r), {}};
  }

 private:
  // Returns false so that a check can report and leave in one statement. The number is that of the
  // line last read.
  bool Fail(std::string_view problem) {
    error_ = fmt::format("line {}: {}", lines_.Number(), problem);
    return false;
  }

  // The next line, which must start with `key` and a space; `rest` is what follows.
  bool Keyed(std::string_view key, std::string_view& rest) {
    if (!NextLine()) return false;
    // The length test comes first so that line_[key.size()] exists. "build " with nothing after it
    // passes and gives an empty rest.
    if (line_.size() <= key.size() || line_.substr(0, key.size()) != key || line_[key.size()] != ' ')
      return Fail(fmt::format("expected \"{} ...\"", key));
    rest = line_.substr(key.size() + 1);
    return true;
  }

  bool NextLine() {
    if (lines_.Next(line_)) return true;
    // Counts one further than the last line read, to name the line that was expected and is
    // absent.
    error_ = fmt::format("line {}: the recording ends too early (truncated?)", lines_.Number() + 1);
    return false;
  }

  bool Header(InputRecording& r) {
    std::string_view rest;
    if (!NextLine()) return false;
    const std::string_view magic = InputRecording::kMagic;
    // The space is part of the comparison, so a longer word that merely begins with the magic is
    // refused. substr clamps on a short line, which then simply differs.
    if (line_.substr(0, magic.size() + 1) != fmt::format("{} ", magic)) return Fail("not a korvex recording");
    int version = 0;
    if (!ParseInt(line_.substr(magic.size() + 1), version)) return Fail("the format version is not a number");
    if (version != InputRecording::kVersion)
      return Fail(fmt::format("format version {} (this build reads {})", version, InputRecording::kVersion));
    if (!Keyed("build", rest)) return false;
    if (!PlainText(rest)) return Fail("the build text is not one short line");
    r.Build = std::string(rest);
    if (!Keyed("content", rest)) return false;
    if (!ParseHash(rest, r.ContentHash)) return Fail("the content hash is not 16 hex digits");
    if (!Keyed("seed", rest)) return false;
    // Seed is a uint32_t, so ParseInt itself enforces the range named in the message.
    if (!ParseInt(rest, r.Seed)) return Fail("the seed is not a number from 0 to 4294967295");
    if (!Keyed("start-profile", rest)) return false;
    if (!ParseHash(rest, r.StartProfile)) return Fail("the start profile hash is not 16 hex digits");
    if (!Keyed("clock", rest)) return false;
    if (!ParseInt(rest, r.StartClockTicks) || r.StartClockTicks < 0) return Fail("the clock is not a tick count");
    return true;
  }

  // Arguments until the "events" line, which stays for Events.
  bool Args(InputRecording& r) {
    // Reads one line too far by design: the first line that is no argument stays in line_. The
    // loop ends by itself only when the text runs out, and NextLine has then set the error.
    while (NextLine()) {
      if (line_.substr(0, 4) != "arg ") return true;
      const std::string_view arg = line_.substr(4);
      if (arg.empty() || !PlainText(arg)) return Fail("the argument is empty or not one short line");
      if (r.Args.size() == InputRecording::kMaxArgs)
        return Fail(fmt::format("more than {} arguments", InputRecording::kMaxArgs));
      r.Args.emplace_back(arg);
    }
    return false;
  }

  bool Events(InputRecording& r) {
    int64_t count = 0;
    // Tests the line Args left behind; calling NextLine first would skip it.
    if (line_.substr(0, 7) != "events " || !ParseInt(line_.substr(7), count))
      return Fail("expected \"events COUNT\"");
    if (count < 0 || count > InputRecording::kMaxEvents)
      return Fail(fmt::format("the event count is not 0 to {}", InputRecording::kMaxEvents));
    // The vector grows with the lines actually present, without reserving for the count the text
    // claims.
    for (int64_t i = 0; i < count; ++i) {
      if (!NextLine()) return false;
      RecordedInputEvent event;
      if (!Event(event)) return false;
      // Equal frames are allowed, since one frame can apply several events, which keep their
      // order.
      if (!r.Events.empty() && event.Frame < r.Events.back().Frame) return Fail("the events are out of frame order");
      r.Events.push_back(event);
    }
    return true;
  }

  bool Event(RecordedInputEvent& out) {
    const std::vector<std::string_view> f = Fields(line_);
    // Each kind writes all seven fields, used or not. A doubled space makes eight fields and fails
    // here.
    if (f.size() != 7) return Fail("an event is \"frame kind code down phase x y\"");
    int kind = 0, phase = 0, down = 0;
    InputEvent& e = out.Event;
    if (!ParseInt(f[0], out.Frame) || out.Frame < 0 || out.Frame > InputRecording::kMaxFrames)
      return Fail("the event's frame is not a frame number");
    if (!ParseName(f[1], kKindNames, kind)) return Fail("the event's kind is not one of button, move, touch, key, release-all");
    if (!ParseInt(f[2], e.Code) || e.Code < 0 || e.Code > kMaxCode) return Fail("the event's code is out of range");
    if (!ParseInt(f[3], down) || (down != 0 && down != 1)) return Fail("the event's down is not 0 or 1");
    if (!ParseName(f[4], kPhaseNames, phase)) return Fail("the event's phase is not a touch phase");
    if (!ParseFloat(f[5], e.Position.x) || !ParseFloat(f[6], e.Position.y))
      return Fail("the event's position is not two finite numbers");
    e.Kind = static_cast<InputEventKind>(kind);
    e.Phase = static_cast<TouchPhase>(phase);
    e.Down = down == 1;
    return true;
  }

  bool Frames(InputRecording& r) {
    std::string_view rest;
    if (!Keyed("frames", rest)) return false;
    if (!ParseInt(rest, r.Frames) || r.Frames < 0 || r.Frames > InputRecording::kMaxFrames)
      return Fail(fmt::format("the frame count is not 0 to {}", InputRecording::kMaxFrames));
    // Events are already known to be in order, so checking the last covers them all. This is why
    // Events must run before Frames.
    if (!r.Events.empty() && r.Events.back().Frame > r.Frames) return Fail("an event comes after the last frame");
    return true;
  }

  bool Hashes(InputRecording& r) {
    std::string_view rest;
    int64_t count = 0;
    if (!Keyed("hashes", rest)) return false;
    // Needs r.Frames from the step before: 600 frames allow at most 10 hashes, 599 at most 9.
    // Fewer are accepted.
    if (!ParseInt(rest, count) || count < 0 || count > r.Frames / InputRecording::kHashInterval)
      return Fail("the hash count does not fit the frame count");
    for (int64_t i = 0; i < count; ++i) {
      if (!NextLine()) return false;
      const std::vector<std::string_view> f = Fields(line_);
      StateHashAt at;
      if (f.size() != 2 || !ParseInt(f[0], at.Frame) || !ParseHash(f[1], at.Hash))
        return Fail("a state hash is \"frame hash\" (16 hex digits)");
      // Hashes must fall on consecutive multiples of the interval from the first on, so i = 0
      // requires frame 60 and i = 1 frame 120.
      if (at.Frame != (i + 1) * InputRecording::kHashInterval)
        return Fail(fmt::format("the state hash should be after frame {}", (i + 1) * InputRecording::kHashInterval));
      r.Hashes.push_back(at);
    }
    return true;
  }

  bool End(InputRecording& r) {
    std::string_view rest;
    if (!Keyed("end-store", rest)) return false;
    if (!ParseHash(rest, r.EndStore)) return Fail("the end store hash is not 16 hex digits");
    if (!NextLine()) return false;
    if (line_ != "end") return Fail("expected \"end\"");
    std::string_view extra;
    // One empty line after "end" is tolerated; the second Next refuses anything beyond it.
    if (lines_.Next(extra) && !extra.empty()) return Fail("text after the end");
    if (lines_.Next(extra)) return Fail("text after the end");
    return true;
  }

  LineReader lines_;
  std::string_view line_;
  std::string error_;
};

}  // namespace

// Writes the fields as given, without checks; the text reads back only if they keep the limits
// Parser enforces, such as events in frame order.
std::string WriteRecording(const InputRecording& r) {
  std::string out = fmt::format("{} {}\nbuild {}\ncontent {}\nseed {}\nstart-profile {}\nclock {}\n",
                                InputRecording::kMagic, InputRecording::kVersion, r.Build, Hex(r.ContentHash), r.Seed,
                                Hex(r.StartProfile), r.StartClockTicks);
  for (const std::string& arg : r.Args) out += fmt::format("arg {}\n", arg);
  // Counts go ahead of their lists because the reader loops by count, not by a closing mark.
  out += fmt::format("events {}\n", r.Events.size());
  for (const RecordedInputEvent& recorded : r.Events) {
    const InputEvent& e = recorded.Event;
    // {} writes the shortest text that reads back as the same float.
    out += fmt::format("{} {} {} {} {} {} {}\n", recorded.Frame, kKindNames[static_cast<size_t>(e.Kind)], e.Code,
                       e.Down ? 1 : 0, kPhaseNames[static_cast<size_t>(e.Phase)], e.Position.x, e.Position.y);
  }
  out += fmt::format("frames {}\nhashes {}\n", r.Frames, r.Hashes.size());
  for (const StateHashAt& at : r.Hashes) out += fmt::format("{} {}\n", at.Frame, Hex(at.Hash));
  out += fmt::format("end-store {}\nend\n", Hex(r.EndStore));
  return out;
}

// The result owns its strings, so `text` need only live until this returns.
RecordingReadResult ReadRecording(std::string_view text) { return Parser(text).Run(); }

}  // namespace engine
