#pragma once

#include <string>
#include <string_view>

namespace kelvorati {
class GraphicsFrame;

// Shows the 640 × 480 graphics picture in the terminal (ncurses is active around the call), in
// the first kind the terminal can show of: the kitty graphics protocol, sixel, or quadrant
// characters in the sixteen colours over the whole terminal with the chart's texts as characters.
// The terminal is asked once. The environment variable KELVORATI_GRAPHICS set to "kitty", "sixel"
// or "blocks" asks for one kind; one the terminal does not answer for gives blocks and a note.
void ShowGraphicsInTerminal(const GraphicsFrame& frame);

// To be called before the text screen is drawn again over a picture.
void LeaveGraphicsInTerminal();

// What the user should know about the choice (a kind asked for that could not be had), or empty;
// for standard error once the terminal is left.
std::string GraphicsNote();

// Sorts what arrives from the terminal while its answers are awaited into the answers (device
// attributes, cell size, graphics protocol replies) and the keys typed meanwhile, which go back to
// be read as keys. Feed returns true once the device-attributes answer, the last, has come.
class TerminalReplyReader {
 public:
  bool Feed(char ch);
  // At the end of the wait: a sequence begun is a key's (Esc alone, most likely).
  void Finish();
  const std::string& Typed() const { return typed_; }
  const std::string& Replies() const { return replies_; }

 private:
  enum class State { Outside, Escape, Control, String, StringEscape };
  State state_ = State::Outside;
  std::string sequence_;
  std::string typed_;
  std::string replies_;
};

// What the terminal answered to the queries, and what it means.
struct TerminalAnswers {
  bool kitty = false;
  bool sixel = false;
  int cell_width = 0;  // 0 where the terminal did not say
  int cell_height = 0;
};
TerminalAnswers ReadTerminalAnswers(std::string_view replies);

// Whether a reply to the primary device-attributes query (ESC [ c), "ESC [ ? 62 ; 4 ; 22 c" and
// the like, lists attribute 4, sixel graphics.
bool ReplyAnnouncesSixel(std::string_view reply);

enum class GraphicsKind { Kitty, Sixel, Blocks };
// The kind to use from what the terminal answered and what KELVORATI_GRAPHICS asks for (null: not
// set); note gets the reason when what was asked for cannot be had.
GraphicsKind ChooseGraphicsKind(const TerminalAnswers& answers, const char* asked, std::string& note);
}  // namespace kelvorati
