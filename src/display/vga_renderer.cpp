/*
 * Turns the display's content into colour indices and works out from the elapsed time which blink
 * phase applies. The time becomes a frame number, from which both phases and the wait for the next
 * change follow. RenderDisplay picks graphics or text; text is painted cell by cell by
 * RenderTextCells, which also serves partial redraws, and ToArgb turns indices into pixels as a
 * separate last step.
 */
#include "display/vga_renderer.h"

#include <algorithm>
#include <array>

#include "base/colour.h"

namespace kelvorati {
namespace {

// The frame rate of the VGA's 720 × 400 text mode, in millihertz.
constexpr int64_t kFrameRate_mHz = 70086;
// kCharacterFrames has to stay a multiple of kCursorFrames, because MsUntilBlinkChange looks at
// cursor changes only.
constexpr int64_t kCursorFrames = 8;
constexpr int64_t kCharacterFrames = 16;

int64_t FrameAt(int64_t elapsed_ms) {
  return elapsed_ms * kFrameRate_mHz / 1000000;
}
// The first millisecond at which the frame counter has reached frame.
int64_t MsOfFrame(int64_t frame) {
  // Rounded up, since FrameAt rounds down: frame 8 begins at 114.1 ms, so 114 still gives frame 7
  // and 115 is the first to give 8.
  return (frame * 1000000 + kFrameRate_mHz - 1) / kFrameRate_mHz;
}

bool IsLineDrawing(uint8_t code) {
  return code >= 0xC0 && code <= 0xDF;
}

}  // namespace

BlinkPhase BlinkPhaseAt(int64_t elapsed_ms) {
  // Times before 0 count as 0, where both phases are shown. At 115 ms, frame 8, the cursor goes
  // off; characters follow at frame 16, 229 ms.
  const int64_t frame = FrameAt(std::max<int64_t>(elapsed_ms, 0));
  return BlinkPhase{(frame / kCharacterFrames) % 2 == 0, (frame / kCursorFrames) % 2 == 0};
}

int64_t MsUntilBlinkChange(int64_t elapsed_ms) {
  elapsed_ms = std::max<int64_t>(elapsed_ms, 0);
  // The character phase changes at a multiple of the cursor's period, so the cursor's next change
  // is the next change of either.
  const int64_t next_frame = (FrameAt(elapsed_ms) / kCursorFrames + 1) * kCursorFrames;
  // At 50 ms the frame is 3, the next change is frame 8 at 115 ms, and the wait is 65 ms.
  return std::max<int64_t>(1, MsOfFrame(next_frame) - elapsed_ms);
}

bool TextScreenBlinks(const TextDisplay& text) {
  if (text.CursorVisible()) return true;
  return std::any_of(text.Cells().begin(), text.Cells().end(), [](uint16_t cell) {
    const uint8_t attribute = cell >> 8;
    // A blinking cell whose foreground equals its background, such as attribute 0x91, looks the
    // same in both phases and needs no redraw.
    return Blinks(attribute) && (attribute & 0x0F) != ((attribute >> 4) & 0x07);
  });
}

CursorLines CursorScanLines(int start_line, int end_line) {
  start_line = std::clamp(start_line, 0, 7);
  end_line = std::clamp(end_line, start_line, 7);
  // The underline sits on lines 13 and 14 of the 16, where the VGA puts it; every other shape is
  // the 8-line shape twice as tall.
  if (start_line >= 6) return CursorLines{13, 14};
  return CursorLines{start_line * 2, end_line * 2 + 1};
}

PictureState PictureStateAt(const DisplayContent& display, int64_t elapsed_ms) {
  PictureState state;
  state.mode = display.mode;
  if (state.mode == kGraphicsVideoMode) {
    state.version = display.graphics.Version();
  } else {
    state.version = display.text.Version();
    // Without blinking the phase keeps its default, so states taken at different times compare
    // equal.
    if (TextScreenBlinks(display.text)) state.phase = BlinkPhaseAt(elapsed_ms);
  }
  return state;
}

int MsUntilPictureChanges(const DisplayContent& display, int64_t elapsed_ms) {
  if (display.mode == kGraphicsVideoMode || !TextScreenBlinks(display.text)) return -1;
  return static_cast<int>(MsUntilBlinkChange(elapsed_ms));
}

IndexedPicture RenderTextScreen(const TextDisplay& text, const TextFont& font, BlinkPhase phase) {
  IndexedPicture picture{kTextPictureWidth, kTextPictureHeight,
                         std::vector<uint8_t>(static_cast<size_t>(kTextPictureWidth) * kTextPictureHeight)};
  RenderTextCells(text, font, phase, CellBlock{1, TextDisplay::kRows, 1, TextDisplay::kCols}, picture);
  return picture;
}

// The block must lie within the screen and the picture must be text-sized: pixel offsets are
// computed from kTextPictureWidth without a check.
void RenderTextCells(const TextDisplay& text, const TextFont& font, BlinkPhase phase, const CellBlock& block,
                     IndexedPicture& picture) {
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int col = block.left; col <= block.right; ++col) {
      const uint8_t code = text.CharAt(row, col);
      const uint8_t attribute = text.AttrAt(row, col);
      // Bit 7 is blinking, so only eight background colours are left.
      const uint8_t background = (attribute >> 4) & 0x07;
      // In the hidden phase the glyph is drawn in the background colour, which leaves the cell
      // plain.
      const uint8_t foreground = Blinks(attribute) && !phase.characters_shown ? background : attribute & 0x0F;
      for (int line = 0; line < kCellHeight; ++line) {
        const uint8_t bits = font.Row(code, line);
        uint8_t* out =
            &picture.colour[static_cast<size_t>((row - 1) * kCellHeight + line) * kTextPictureWidth +
                            static_cast<size_t>((col - 1) * kCellWidth)];
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? foreground : background;
        out[8] = IsLineDrawing(code) ? out[7] : background;
      }
    }
  }
  if (!text.CursorVisible() || !phase.cursor_shown) return;
  // LooksOf clamps the position in the same way, so the cell it marks as changed is the one that
  // gets the cursor here.
  const int row = std::clamp(text.CursorRow(), 1, TextDisplay::kRows);
  const int col = std::clamp(text.CursorCol(), 1, TextDisplay::kCols);
  if (row < block.top || row > block.bottom || col < block.left || col > block.right) return;
  // Taken from the attribute and not from the blink phase, so the cursor still shows on a
  // character that is blinked off.
  const uint8_t colour = text.AttrAt(row, col) & 0x0F;
  const CursorLines lines = CursorScanLines(text.CursorStartLine(), text.CursorEndLine());
  for (int line = lines.top; line <= lines.bottom; ++line) {
    uint8_t* out = &picture.colour[static_cast<size_t>((row - 1) * kCellHeight + line) * kTextPictureWidth +
                                   static_cast<size_t>((col - 1) * kCellWidth)];
    std::fill(out, out + kCellWidth, colour);
  }
}

uint32_t ArgbColour(uint8_t index) {
  // The table is built once, on the first call; the mask below keeps the index within its 16
  // entries, so 17 reads colour 1.
  static const std::array<uint32_t, 16> kArgb = [] {
    std::array<uint32_t, 16> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
      colours[i] =
          0xFF000000u | uint32_t{kVgaPalette[i].r} << 16 | uint32_t{kVgaPalette[i].g} << 8 | kVgaPalette[i].b;
    }
    return colours;
  }();
  return kArgb[index & 15];
}

void ToArgb(const IndexedPicture& picture, std::vector<uint32_t>& argb) {
  // The caller's buffer takes the picture's size, so one buffer can serve pictures of both modes.
  argb.resize(picture.colour.size());
  for (size_t i = 0; i < picture.colour.size(); ++i) argb[i] = ArgbColour(picture.colour[i]);
}

IndexedPicture RenderGraphicsFrame(const GraphicsFrame& frame) {
  return IndexedPicture{GraphicsFrame::kWidth, GraphicsFrame::kHeight, frame.Pixels()};
}

IndexedPicture RenderDisplay(const DisplayContent& display, const TextFont& font, BlinkPhase phase) {
  if (display.mode == kGraphicsVideoMode) return RenderGraphicsFrame(display.graphics);
  return RenderTextScreen(display.text, font, phase);
}

}  // namespace kelvorati
