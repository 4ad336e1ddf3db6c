// A whole run of the program driven by fuzzed keys: the menu, all ten calculations, their forms,
// plans, printouts and charts, the information texts. Each input byte is one key: printable
// bytes and the CP437 letters are themselves, the control bytes stand for the named keys and for
// a second of the clock. The first byte picks the printer: one that keeps nothing, one that
// fails every write with a DOS code, or a spooler that refuses each job when it is handed over.
// Keys are capped, so that one input runs in milliseconds.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "app/run_program.h"
#include "base/dos_error.h"
#include "frontends/headless/headless_platform.h"
#include "printing/printer_device.h"

namespace {

using kelvorati::Key;
namespace keys = kelvorati::keys;

constexpr size_t kMaxKeys = 600;

// A printer that takes everything and keeps nothing, so that long plans cost no memory.
class DiscardingPrinter : public kelvorati::PrinterDevice {
 public:
  explicit DiscardingPrinter(int flush_code) : flush_code_(flush_code) {}
  void Write(std::string_view) override {}
  void Flush() override {
    if (flush_code_ != 0) throw kelvorati::DosError(flush_code_, "refused at the hand-over");
  }

 private:
  int flush_code_;
};

// The DOS codes the printers raise, and one outside the trap's table.
constexpr int kPrinterCodes[] = {24, 25, 27, 53, 61, 70, 71, 72, 75, 76, 99};

std::unique_ptr<kelvorati::PrinterDevice> PickPrinter(uint8_t choice) {
  const int code = kPrinterCodes[(choice >> 2) % std::size(kPrinterCodes)];
  switch (choice & 3) {
    case 1:
      return kelvorati::MakeFailingPrinter(code);
    case 2:
      return std::make_unique<DiscardingPrinter>(code);
    default:
      return std::make_unique<DiscardingPrinter>(0);
  }
}

// The control bytes: 0x01–0x0A the cursor and editing keys, 0x0E–0x17 F1–F10; Backspace (8),
// Tab (9), Enter (13) and Esc (27) are their own codes; 0x1C a second passes, 0x1D ten.
bool AppendStep(kelvorati::KeyScript& script, uint8_t byte) {
  using Kind = kelvorati::ScriptItem::Kind;
  static constexpr Key kNamed[] = {keys::Up,  keys::Down, keys::Left, keys::Right, keys::Home,
                                   keys::End, keys::PgUp, keys::PgDn, keys::Ins,   keys::Del};
  Key key{byte, 0};
  if (byte >= 0x01 && byte <= 0x0A && byte != 8 && byte != 9) {
    key = kNamed[byte - 1];
  } else if (byte >= 0x0E && byte <= 0x17) {
    key = keys::F(byte - 0x0E + 1);
  } else if (byte == 0x1C || byte == 0x1D) {
    script.items.push_back({Kind::Tick, {}, byte == 0x1C ? 1u : 10u});
    return true;
  }
  script.items.push_back({Kind::Key, key, 0});
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kelvorati;
  fuzz::ScratchDirectory("headless_run_fuzz");
  if (size == 0) return 0;
  KeyScript script;
  for (size_t i = 1; i < size && script.items.size() < kMaxKeys; ++i) AppendStep(script, data[i]);
  std::ostringstream screen;
  HeadlessPlatform platform(std::move(script), DateTime{1993, 3, 5, 9, 41, 7}, screen);
  platform.AddDataDirectory(KELVORATI_FUZZ_DATA_DIR);
  platform.SetPrinter(PickPrinter(data[0]));
  try {
    RunProgram(platform);
  } catch (const EndOfInput&) {
  }
  return 0;
}
