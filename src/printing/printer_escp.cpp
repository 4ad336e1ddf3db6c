#include "printing/printer_escp.h"

#include "base/cp437.h"

namespace kelvorati {
namespace {

constexpr uint8_t kEsc = 27;

// What is known about an ESC sequence from its first bytes (the bytes after ESC).
struct Shape {
  enum class Kind { NeedMore, Done, Data, UntilNul, CompressedRaster, DefineChars } kind = Kind::Done;
  size_t count = 0;  // Data: bytes still to drop; CompressedRaster: decoded bytes; DefineChars: characters
};

size_t Word(uint8_t low, uint8_t high) { return low + 256u * high; }

// Bytes of bit-image data per column for the dot densities of ESC *.
size_t BytesPerColumn(uint8_t density) {
  if (density >= 32 && density <= 40) return 3;
  if (density >= 64 && density <= 73) return 6;
  return 1;
}

Shape ShapeOf(std::string_view seq) {
  using Kind = Shape::Kind;
  const auto need = [&](size_t n) { return seq.size() < n; };
  const auto at = [&](size_t i) { return static_cast<uint8_t>(seq[i]); };
  switch (at(0)) {
    // One parameter byte.
    case '!': case '-': case 'W': case 'w': case 'x': case 'k': case 'p': case ' ': case '3': case 'A':
    case '+': case 'J': case 'j': case 'N': case 'Q': case 'l': case 't': case 'R': case 'U': case 'S':
    case '%': case 'I': case 'm': case 's': case 'r': case 'a': case 'q': case 'i': case '/': case 'c':
    case 'h': case 25:
      return need(2) ? Shape{Kind::NeedMore} : Shape{Kind::Done};
    // Two parameter bytes.
    case '$': case '\\': case '?': case 'e': case 'f':
      return need(3) ? Shape{Kind::NeedMore} : Shape{Kind::Done};
    case 'X': case ':':
      return need(4) ? Shape{Kind::NeedMore} : Shape{Kind::Done};
    // Page length: in lines (one byte), or in inches after a zero byte.
    case 'C':
      if (need(2)) return {Kind::NeedMore};
      if (at(1) != 0) return {Kind::Done};
      return need(3) ? Shape{Kind::NeedMore} : Shape{Kind::Done};
    // Bit images: a length word, then that many columns of data.
    case 'K': case 'L': case 'Y': case 'Z':
      if (need(3)) return {Kind::NeedMore};
      return {Kind::Data, Word(at(1), at(2))};
    case '*':
      if (need(4)) return {Kind::NeedMore};
      return {Kind::Data, Word(at(2), at(3)) * BytesPerColumn(at(1))};
    case '^':
      if (need(4)) return {Kind::NeedMore};
      return {Kind::Data, Word(at(2), at(3)) * 2};
    // Extended commands: a letter, a length word and that many parameter bytes.
    case '(':
      if (need(4)) return {Kind::NeedMore};
      return {Kind::Data, Word(at(2), at(3))};
    // Raster graphics: compression, densities, band height, width in dots, then the band.
    case '.': {
      if (need(7)) return {Kind::NeedMore};
      const size_t band = at(4) * ((Word(at(5), at(6)) + 7) / 8);
      if (at(1) == 1) return {Kind::CompressedRaster, band};
      if (at(1) == 0) return {Kind::Data, band};
      return {Kind::Done};
    }
    // Tab stop lists end with a zero byte; ESC b has a channel number first.
    case 'D': case 'B':
      return {Kind::UntilNul};
    case 'b':
      return need(2) ? Shape{Kind::NeedMore} : Shape{Kind::UntilNul};
    // User-defined characters: a zero byte, the first and the last code, then each character.
    case '&':
      if (need(4)) return {Kind::NeedMore};
      return {Kind::DefineChars, at(3) >= at(2) ? static_cast<size_t>(at(3) - at(2) + 1) : 0};
    default:
      // Commands without parameters (ESC @, ESC E, ESC O, ESC 0, …) and codes the printer ignores.
      return {Kind::Done};
  }
}

}  // namespace

void EscpTextDecoder::StartCompressedRaster(size_t decoded_bytes) {
  raster_left_ = decoded_bytes;
  state_ = raster_left_ ? State::Run : State::Text;
}

void EscpTextDecoder::FinishRun(size_t produced) {
  raster_left_ = produced >= raster_left_ ? 0 : raster_left_ - produced;
  state_ = raster_left_ ? State::Run : State::Text;
}

namespace {

class TextCollector : public EscpListener {
 public:
  void Character(char32_t ch) override { cp437::AppendUtf8(text, ch); }
  void Control(uint8_t code) override { text += static_cast<char>(code); }

  std::string text;
};

}  // namespace

std::string EscpTextDecoder::Feed(std::string_view bytes) {
  TextCollector collector;
  Decode(bytes, collector);
  return std::move(collector.text);
}

void EscpTextDecoder::Decode(std::string_view bytes, EscpListener& out) {
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    switch (state_) {
      case State::Text:
        if (b == kEsc) {
          state_ = State::Sequence;
          pending_.clear();
        } else if (b == '\r' || b == '\n' || b == '\f' || b == '\t') {
          out.Control(b);
        } else if (b >= 32 && b != 127) {
          out.Character(cp437::ToUnicode(b));
        }
        // Other control bytes (shift in and out, cancel, bell, …) change the print, not the text.
        break;

      case State::Sequence: {
        pending_ += static_cast<char>(b);
        if (define_chars_left_ > 0) {
          // Each user-defined character: three header bytes, then three data bytes per column.
          if (pending_.size() < 3) break;
          skip_ = 3u * static_cast<uint8_t>(pending_[1]);
          --define_chars_left_;
          pending_.clear();
          state_ = skip_ ? State::Skip : (define_chars_left_ ? State::Sequence : State::Text);
          break;
        }
        const Shape shape = ShapeOf(pending_);
        switch (shape.kind) {
          case Shape::Kind::NeedMore: break;
          case Shape::Kind::Done:
            state_ = State::Text;
            out.Command(pending_);
            break;
          case Shape::Kind::Data:
            skip_ = shape.count;
            state_ = skip_ ? State::Skip : State::Text;
            break;
          case Shape::Kind::UntilNul: state_ = State::UntilNul; break;
          case Shape::Kind::CompressedRaster: StartCompressedRaster(shape.count); break;
          case Shape::Kind::DefineChars:
            define_chars_left_ = shape.count;
            pending_.clear();
            state_ = define_chars_left_ ? State::Sequence : State::Text;
            break;
        }
        break;
      }

      case State::Skip:
        if (--skip_ == 0) state_ = define_chars_left_ ? State::Sequence : State::Text;
        break;

      case State::UntilNul:
        if (b == 0) state_ = State::Text;
        break;

      case State::Run:
        if (b >= 128) {
          run_length_ = 257 - b;
          state_ = State::RunRepeat;
        } else {
          run_length_ = b + 1u;
          skip_ = run_length_;
          state_ = State::RunLiteral;
        }
        break;

      case State::RunRepeat:
        FinishRun(run_length_);
        break;

      case State::RunLiteral:
        if (--skip_ == 0) FinishRun(run_length_);
        break;
    }
  }
}

}  // namespace kelvorati
