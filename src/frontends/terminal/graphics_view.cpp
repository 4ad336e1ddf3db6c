#include "frontends/terminal/graphics_view.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncurses.h>

#include "display/graphics_frame.h"
#include "frontends/terminal/block_colours.h"
#include "frontends/terminal/block_picture.h"
#include "frontends/terminal/kitty_image.h"
#include "frontends/terminal/sixel_image.h"

namespace kelvorati {
namespace {

struct Choice {
  GraphicsKind kind = GraphicsKind::Blocks;
  int cell_width = 10;
  int cell_height = 20;
};
std::optional<Choice> g_choice;
std::string g_note;
bool g_kitty_shown = false;

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Reads the terminal's answers to the queries just sent, up to the answer to the device
// attributes query, which every terminal gives and gives last; a terminal that stays silent
// is given a moment. Keys typed meanwhile are handed back to ncurses.
std::string ReadReplies() {
  TerminalReplyReader reader;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  for (bool done = false; !done;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    struct pollfd fd = {STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0 || !(fd.revents & POLLIN)) break;
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) done = reader.Feed(buffer[i]) || done;
  }
  reader.Finish();
  const std::string& typed = reader.Typed();
  for (auto it = typed.rbegin(); it != typed.rend(); ++it) ungetch(static_cast<unsigned char>(*it));
  return reader.Replies();
}

Choice AskTerminal() {
  const char* asked = std::getenv("KELVORATI_GRAPHICS");
  TerminalAnswers answers;
  if (!(asked && std::strcmp(asked, "blocks") == 0)) {
    WriteAll(std::string(kKittyQuery) + "\033[16t\033[c");
    answers = ReadTerminalAnswers(ReadReplies());
  }
  Choice choice;
  choice.kind = ChooseGraphicsKind(answers, asked, g_note);
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_ypixel > 0 &&
      size.ws_col > 0 && size.ws_row > 0) {
    choice.cell_width = size.ws_xpixel / size.ws_col;
    choice.cell_height = size.ws_ypixel / size.ws_row;
  } else if (answers.cell_width > 0 && answers.cell_height > 0) {
    choice.cell_width = answers.cell_width;
    choice.cell_height = answers.cell_height;
  }
  return choice;
}

// Colour pairs of their own for the pictures, after the text screen's; a terminal with too few
// pairs or colours gets the eight basic colours, whose pairs are the same as the text screen's.
short PairFor(int fg, int bg, ColourDepth depth) {
  const bool sixteen = depth != ColourDepth::Eight;
  const auto curses_colour = [&](int c) {
    return static_cast<short>(TerminalColour(static_cast<uint8_t>(c), depth));
  };
  static std::array<bool, 256> made{};
  const int index = sixteen ? fg * 16 + bg : (fg == 8 ? 7 : fg & 7) * 8 + (bg == 8 ? 7 : bg & 7);
  const short pair = static_cast<short>(sixteen ? 129 + index : 1 + (index % 8) * 8 + index / 8);
  if (!made[static_cast<size_t>(index)]) {
    init_pair(pair, curses_colour(fg), curses_colour(bg));
    made[static_cast<size_t>(index)] = true;
  }
  return pair;
}

void ShowImage(const std::string& commands, int row, int col);

void ShowBlocks(const GraphicsFrame& frame, const Choice& choice) {
  const BlockPicture picture = RenderBlocks(frame, COLS, LINES, choice.cell_width, choice.cell_height);
  const ColourDepth depth = ColourDepthFor(COLORS, COLOR_PAIRS, std::getenv("COLORTERM"));
  if (has_colors() && depth == ColourDepth::Direct) {
    ShowImage(BlocksIn24BitColour(picture), 0, 0);
    return;
  }
  erase();
  for (int row = 0; row < picture.rows; ++row) {
    for (int col = 0; col < picture.cols; ++col) {
      const BlockCell& block = picture.At(col, row);
      wchar_t glyph[2] = {static_cast<wchar_t>(block.glyph), 0};
      cchar_t cell;
      setcchar(&cell, glyph, A_NORMAL, has_colors() ? PairFor(block.foreground, block.background, depth) : 0,
               nullptr);
      mvadd_wch(row, col, &cell);
    }
  }
  refresh();
}

// ncurses keeps a blank screen in mind; the picture goes on top of it, and the text screen that
// follows is drawn in full, which clears the picture away.
void ShowImage(const std::string& commands, int row, int col) {
  erase();
  refresh();
  WriteAll("\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H" + commands);
}

bool ShowSixel(const GraphicsFrame& frame, const Choice& choice) {
  // Less one text row, so that the image does not make the terminal scroll.
  const SixelSize size = SixelSizeFor(COLS * choice.cell_width, std::max(1, LINES - 1) * choice.cell_height);
  const int col = std::max(0, (COLS * choice.cell_width - size.width) / 2 / choice.cell_width);
  ShowImage(EncodeSixel(frame, size), 0, col);
  return true;
}

bool ShowKitty(const GraphicsFrame& frame, const Choice& choice) {
  const BlockPicture layout = BlockLayout(COLS, LINES, choice.cell_width, choice.cell_height);
  const std::string commands = EncodeKittyImage(frame, layout.width, layout.height);
  if (commands.empty()) return false;
  ShowImage(commands, layout.top, layout.left);
  g_kitty_shown = true;
  return true;
}

}  // namespace

bool TerminalReplyReader::Feed(char ch) {
  switch (state_) {
    case State::Outside:
      if (ch == '\033') {
        state_ = State::Escape;
        sequence_.assign(1, ch);
      } else {
        typed_ += ch;
      }
      return false;
    case State::Escape:
      sequence_ += ch;
      if (ch == '[') {
        state_ = State::Control;
      } else if (ch == '_' || ch == 'P' || ch == ']') {
        state_ = State::String;
      } else {  // a key with Alt, or the start of one of the keypad's sequences
        typed_ += sequence_;
        state_ = State::Outside;
      }
      return false;
    case State::Control: {
      sequence_ += ch;
      if (ch < 0x40 || ch > 0x7E) break;
      state_ = State::Outside;
      const bool attributes = ch == 'c' && sequence_.size() > 3 && sequence_[2] == '?';
      const bool cell_size = ch == 't' && sequence_.rfind("\033[6;", 0) == 0;
      (attributes || cell_size ? replies_ : typed_) += sequence_;  // else a key such as an arrow
      return attributes;
    }
    case State::String:
      sequence_ += ch;
      if (ch == '\033') state_ = State::StringEscape;
      if (ch == '\a') replies_ += sequence_, state_ = State::Outside;
      break;
    case State::StringEscape:
      sequence_ += ch;
      if (ch == '\\') {
        replies_ += sequence_;
        state_ = State::Outside;
      } else {
        state_ = State::String;
      }
      break;
  }
  if (sequence_.size() > 512) state_ = State::Outside;  // no answer of ours is that long
  return false;
}

void TerminalReplyReader::Finish() {
  // An Esc typed alone, or a key's sequence cut off by the end of the wait.
  if (state_ == State::Escape || state_ == State::Control) typed_ += sequence_;
  state_ = State::Outside;
}

TerminalAnswers ReadTerminalAnswers(std::string_view replies) {
  TerminalAnswers answers;
  answers.kitty = KittyQueryAnswered(replies);
  for (size_t at = replies.find("\033[?"); at != std::string_view::npos;
       at = replies.find("\033[?", at + 1)) {
    const size_t end = replies.find('c', at);
    if (end != std::string_view::npos && ReplyAnnouncesSixel(replies.substr(at, end - at + 1)))
      answers.sixel = true;
  }
  // ESC [ 6 ; height ; width t
  for (size_t at = replies.find("\033[6;"); at != std::string_view::npos;
       at = replies.find("\033[6;", at + 1)) {
    int height = 0, width = 0;
    size_t i = at + 4;
    for (; i < replies.size() && replies[i] >= '0' && replies[i] <= '9' && height < 10000; ++i)
      height = height * 10 + (replies[i] - '0');
    if (i >= replies.size() || replies[i] != ';') continue;
    for (++i; i < replies.size() && replies[i] >= '0' && replies[i] <= '9' && width < 10000; ++i)
      width = width * 10 + (replies[i] - '0');
    if (i < replies.size() && replies[i] == 't' && width > 0 && height > 0) {
      answers.cell_width = width;
      answers.cell_height = height;
    }
  }
  return answers;
}

bool ReplyAnnouncesSixel(std::string_view reply) {
  if (reply.size() < 4 || reply.substr(0, 3) != "\033[?" || reply.back() != 'c') return false;
  std::string_view params = reply.substr(3, reply.size() - 4);
  while (!params.empty()) {
    const size_t end = params.find(';');
    if (params.substr(0, end) == "4") return true;
    if (end == std::string_view::npos) break;
    params.remove_prefix(end + 1);
  }
  return false;
}

GraphicsKind ChooseGraphicsKind(const TerminalAnswers& answers, const char* asked, std::string& note) {
  const GraphicsKind best = answers.kitty   ? GraphicsKind::Kitty
                            : answers.sixel ? GraphicsKind::Sixel
                                            : GraphicsKind::Blocks;
  if (asked == nullptr || *asked == '\0') return best;
  const std::string_view kind(asked);
  if (kind == "blocks") return GraphicsKind::Blocks;
  if (kind == "kitty" && answers.kitty) return GraphicsKind::Kitty;
  if (kind == "sixel" && answers.sixel) return GraphicsKind::Sixel;
  if (kind == "kitty" || kind == "sixel") {
    note = "KELVORATI_GRAPHICS=" + std::string(kind) + ": the terminal did not answer that it can show " +
           (kind == "kitty" ? "kitty graphics" : "sixel images") + "; the charts were shown in characters.";
    return GraphicsKind::Blocks;
  }
  note = "KELVORATI_GRAPHICS=" + std::string(kind).substr(0, 40) +
         " is not one of kitty, sixel, blocks; the charts were shown in the kind the terminal answered for.";
  return best;
}

void ShowGraphicsInTerminal(const GraphicsFrame& frame) {
  if (!g_choice) {
    g_choice = AskTerminal();
    // A terminal that knows none of the queries may have shown some of their bytes as text:
    // the picture is drawn on a screen cleared afresh.
    clearok(stdscr, TRUE);
  }
  LeaveGraphicsInTerminal();
  bool shown = false;
  if (g_choice->kind == GraphicsKind::Kitty) shown = ShowKitty(frame, *g_choice);
  if (g_choice->kind == GraphicsKind::Sixel) shown = ShowSixel(frame, *g_choice);
  if (!shown) ShowBlocks(frame, *g_choice);
}

void LeaveGraphicsInTerminal() {
  if (!g_kitty_shown) return;
  WriteAll(kKittyDeleteImages);
  g_kitty_shown = false;
}

std::string GraphicsNote() {
  return g_note;
}

}  // namespace kelvorati
