/*
 * Shows a graphics frame in the terminal, as a sixel image where the terminal supports it and
 * otherwise as coloured half-block characters. The first picture settles the method, by
 * environment variable or by asking the terminal, and g_method keeps it for later ones. Both ways
 * share ReducePicture for scaling, and a sixel image that cannot be encoded falls back to half
 * blocks. ncurses must already be running, since keys are handed back to it and the screen is
 * drawn through it.
 */
#include "platform/terminal/graphics_view.h"

#include <poll.h>
#include <sixel.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncurses.h>

#include "platform/graphics_frame.h"

namespace kelvorati {
namespace {

enum class Method { Unknown, Sixel, HalfBlocks };
Method g_method = Method::Unknown;

// Goes past ncurses, which knows nothing of these bytes; pending ncurses output must be refreshed
// first or it may land on top of them.
void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Asks the terminal once. Keys typed meanwhile are handed back to ncurses; a terminal that does
// not answer within a moment is taken to have no sixels.
Method AskTerminal() {
  // A value other than these two is ignored and the terminal is asked as usual.
  if (const char* forced = std::getenv("KELVORATI_GRAPHICS")) {
    if (std::strcmp(forced, "sixel") == 0) return Method::Sixel;
    if (std::strcmp(forced, "blocks") == 0) return Method::HalfBlocks;
  }
  WriteAll("\033[c");
  std::string before, reply;
  bool in_reply = false;
  // One deadline for the whole reply, so bytes trickling in cannot extend the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    struct pollfd fd = {STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0 || !(fd.revents & POLLIN)) break;
    char ch = 0;
    if (read(STDIN_FILENO, &ch, 1) != 1) break;
    // Bytes before the first escape are taken for typed keys; from there on everything belongs to
    // the reply.
    if (!in_reply && ch == '\033') in_reply = true;
    if (!in_reply) {
      before += ch;
      continue;
    }
    reply += ch;
    // The "[" after the escape lies in this range too, so the size test keeps it from ending the
    // reply at its second byte.
    if (reply.size() > 2 && ch >= 0x40 && ch <= 0x7E) break;  // the final byte of the sequence
    if (reply.size() > 256) break;
  }
  // ungetch works as a stack: for "ab" the b is pushed first, so that a is read first.
  for (auto it = before.rbegin(); it != before.rend(); ++it) ungetch(static_cast<unsigned char>(*it));
  return ReplyAnnouncesSixel(reply) ? Method::Sixel : Method::HalfBlocks;
}

// Indexed by the frame's colour number, where 1 is blue and 4 is red; curses numbers these two the
// other way round.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Colour pairs of their own for the pictures, after the text screen's; a terminal with too few
// pairs or colours gets the eight basic colours, whose pairs are the same as the text screen's.
short PairFor(int top, int bottom) {
  // Pairs 129 to 384 are needed for 16 by 16 combinations, hence at least 385.
  const bool sixteen = COLORS >= 16 && COLOR_PAIRS >= 129 + 256;
  const auto curses_colour = [&](int c) {
    if (sixteen) return static_cast<short>(kCursesColour[c & 7] + (c >= 8 ? 8 : 0));
    return kCursesColour[c == 8 ? 7 : (c & 7)];  // dark grey would vanish as black
  };
  static std::array<bool, 256> made{};
  const int index =
      sixteen ? top * 16 + bottom : (top == 8 ? 7 : top & 7) * 8 + (bottom == 8 ? 7 : bottom & 7);
  // With sixteen colours, top 1 over bottom 14 has index 30 and pair 159. With eight, top 4 over
  // bottom 1 has index 33 and pair 1 + 8 + 4 = 13.
  const short pair = static_cast<short>(sixteen ? 129 + index : 1 + (index % 8) * 8 + index / 8);
  if (!made[static_cast<size_t>(index)]) {
    init_pair(pair, curses_colour(top), curses_colour(bottom));
    made[static_cast<size_t>(index)] = true;
  }
  return pair;
}

void ShowHalfBlocks(const GraphicsFrame& frame) {
  const HalfBlockPicture picture = ScaleToHalfBlocks(frame, COLS, LINES);
  erase();
  for (int row = 0; row < picture.rows; ++row) {
    for (int col = 0; col < picture.cols; ++col) {
      const int top = picture.At(col, 2 * row);
      const int bottom = picture.At(col, 2 * row + 1);
      // The upper half block: the foreground paints the top pixel and the background the bottom
      // one, so a cell shows two pixels.
      wchar_t glyph[2] = {L'\u2580', 0};
      cchar_t cell;
      setcchar(&cell, glyph, A_NORMAL, has_colors() ? PairFor(top, bottom) : 0, nullptr);
      mvadd_wch(row, col, &cell);
    }
  }
  refresh();
}

void ShowSixel(const GraphicsFrame& frame) {
  // The window's size in pixels, where the terminal tells it, less one text row, so the image
  // does not make the terminal scroll.
  int max_width = GraphicsFrame::kWidth, max_height = GraphicsFrame::kHeight;
  struct winsize size {};
  // A terminal may leave its pixel size at zero; the frame's own size then stands as the limit.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_ypixel > 0 &&
      size.ws_row > 1) {
    max_width = size.ws_xpixel;
    // With 480 pixels over 24 rows, one row is 20 and 460 remain.
    max_height = size.ws_ypixel - size.ws_ypixel / size.ws_row;
  }
  const std::string image = EncodeSixel(frame, max_width, max_height);
  if (image.empty()) {
    ShowHalfBlocks(frame);
    return;
  }
  // ncurses keeps a blank screen in mind; the picture goes on top of it, and the text screen that
  // follows is drawn in full, which clears the picture away.
  erase();
  refresh();
  WriteAll("\033[H");
  WriteAll(image);
}

}  // namespace

// Compares whole parameters: "62;4;6" between the prefix and the final c announces sixels, "64"
// alone does not.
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

ReducedPicture ReducePicture(const GraphicsFrame& frame, int max_width, int max_height) {
  ReducedPicture picture;
  // The smaller ratio fits both limits and keeps the proportions. It can exceed 1, in which case
  // the picture is enlarged.
  const double scale = std::min(static_cast<double>(std::max(max_width, 1)) / GraphicsFrame::kWidth,
                                static_cast<double>(std::max(max_height, 1)) / GraphicsFrame::kHeight);
  picture.width = std::max(1, static_cast<int>(std::floor(GraphicsFrame::kWidth * scale)));
  picture.height = std::max(1, static_cast<int>(std::floor(GraphicsFrame::kHeight * scale)));
  picture.colour.assign(static_cast<size_t>(picture.width) * picture.height, 0);

  std::array<double, 16> weight{};
  {
    std::array<size_t, 16> total{};
    for (uint8_t c : frame.Pixels()) ++total[c & 15];
    for (int c = 0; c < 16; ++c) weight[c] = total[c] ? 1.0 / std::sqrt(static_cast<double>(total[c])) : 0;
  }
  for (int y = 0; y < picture.height; ++y) {
    const int y0 = std::min(GraphicsFrame::kHeight - 1, static_cast<int>(y / scale));
    // At scale 0.5, row 3 covers source rows 6 and 7. The lower bound y0 + 1 keeps the block from
    // being empty when enlarging.
    const int y1 = std::clamp(static_cast<int>((y + 1) / scale), y0 + 1, GraphicsFrame::kHeight);
    for (int x = 0; x < picture.width; ++x) {
      const int x0 = std::min(GraphicsFrame::kWidth - 1, static_cast<int>(x / scale));
      const int x1 = std::clamp(static_cast<int>((x + 1) / scale), x0 + 1, GraphicsFrame::kWidth);
      std::array<int, 16> count{};
      for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) ++count[frame.Pixel(px, py)];
      int best = 0;
      double best_score = -1;
      for (int c = 0; c < 16; ++c) {
        const double score = count[c] * weight[c];
        // On equal scores the lower colour number stays.
        if (count[c] > 0 && score > best_score) best = c, best_score = score;
      }
      picture.colour[static_cast<size_t>(y) * picture.width + x] = static_cast<uint8_t>(best);
    }
  }
  return picture;
}

HalfBlockPicture ScaleToHalfBlocks(const GraphicsFrame& frame, int terminal_cols, int terminal_rows) {
  // Each character row holds two pixel rows, so 80 by 25 cells allow 80 by 50 pixels.
  const ReducedPicture reduced = ReducePicture(frame, terminal_cols, 2 * std::max(terminal_rows, 1));
  HalfBlockPicture picture;
  picture.cols = reduced.width;
  picture.rows = (reduced.height + 1) / 2;
  picture.colour = reduced.colour;
  // An odd height of 45 gives 23 rows and 46 pixel lines; the added last line is black.
  picture.colour.resize(static_cast<size_t>(picture.cols) * 2 * picture.rows, 0);
  return picture;
}

std::string EncodeSixel(const GraphicsFrame& frame, int max_width, int max_height) {
  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  // Called as output is produced, so it appends; priv is the address of out given to
  // sixel_output_new.
  const auto collect = [](char* data, int size, void* priv) -> int {
    static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
    return size;
  };
  if (SIXEL_FAILED(sixel_output_new(&output, collect, &out, nullptr))) return {};
  if (SIXEL_FAILED(sixel_dither_new(&dither, 16, nullptr))) {
    sixel_output_unref(output);
    return {};
  }
  std::array<unsigned char, 48> palette{};
  for (int i = 0; i < 16; ++i) {
    palette[3 * i] = kVgaPalette[i].r;
    palette[3 * i + 1] = kVgaPalette[i].g;
    palette[3 * i + 2] = kVgaPalette[i].b;
  }
  sixel_dither_set_palette(dither, palette.data());
  // One byte per pixel, holding an index into the palette set above.
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  // Never enlarged; made smaller only for a terminal whose window is smaller than the picture.
  const bool full = max_width >= GraphicsFrame::kWidth && max_height >= GraphicsFrame::kHeight;
  const ReducedPicture reduced =
      full ? ReducedPicture{GraphicsFrame::kWidth, GraphicsFrame::kHeight, frame.Pixels()}
           : ReducePicture(frame, max_width, max_height);
  // The encoder wants a writable buffer, so the pixels are copied.
  std::vector<unsigned char> pixels(reduced.colour.begin(), reduced.colour.end());
  const bool ok =
      !SIXEL_FAILED(sixel_encode(pixels.data(), reduced.width, reduced.height, 0, dither, output));
  sixel_dither_unref(dither);
  sixel_output_unref(output);
  // An empty string stands for failure, so a partly encoded image never reaches the terminal.
  return ok ? out : std::string();
}

void ShowGraphicsInTerminal(const GraphicsFrame& frame) {
  if (g_method == Method::Unknown) g_method = AskTerminal();
  if (g_method == Method::Sixel) {
    ShowSixel(frame);
  } else {
    ShowHalfBlocks(frame);
  }
}

}  // namespace kelvorati
