#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvorati {

// What an ESC/P byte stream asks of the printer, in the order it comes: the characters to print,
// the control bytes that move the paper or the print head, and the commands the printer obeys.
class EscpListener {
 public:
  virtual ~EscpListener() = default;
  // A printable character, already decoded from CP437.
  virtual void Character(char32_t ch) = 0;
  // Carriage return, line feed, form feed or horizontal tab.
  virtual void Control(uint8_t code) = 0;
  // A complete command without data: the bytes after ESC with their parameters ("N\x06", "O", "@").
  // Bit images, raster graphics and user-defined characters are dropped without a call.
  virtual void Command(std::string_view /*sequence*/) {}
};

// Turns the byte stream sent to an ESC/P printer into the text it would put on paper, as UTF-8:
// CP437 characters decoded, CR and LF kept, a form feed kept as a form-feed character, tabs kept,
// and every control sequence with its parameters and data dropped. It keeps its state between
// calls, so a sequence split over two writes is still recognised; one cut off at the end of the
// stream is simply never finished.
class EscpTextDecoder {
 public:
  std::string Feed(std::string_view bytes);
  // The same bytes told to a listener instead; Feed is this with a listener that collects text.
  void Decode(std::string_view bytes, EscpListener& listener);

 private:
  enum class State {
    Text,
    Sequence,   // collecting the command bytes of an ESC sequence into pending_
    Skip,       // dropping skip_ more bytes of parameters or data
    UntilNul,   // dropping a list that ends with a zero byte
    Run,        // run-length compressed raster data: reading a counter byte
    RunRepeat,  // the byte that a repeat counter repeats
    RunLiteral, // literal bytes of a compressed run
  };

  void StartCompressedRaster(size_t decoded_bytes);
  void FinishRun(size_t produced);

  State state_ = State::Text;
  std::string pending_;
  size_t skip_ = 0;
  size_t raster_left_ = 0;  // decoded bytes a compressed raster still has to produce
  size_t run_length_ = 0;
  size_t define_chars_left_ = 0;  // user-defined characters still to come
};

}  // namespace kelvorati
