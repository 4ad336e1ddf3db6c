// KELVORATI 4.0 in a browser page: the program on the page's canvas, or the key script the page's
// address carries (#keys=…&clock=YYYY-MM-DD HH:MM:SS), played as the headless front end plays it.
#include <emscripten.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "frontends/web/download_printer.h"
#include "frontends/web/web_platform.h"
#include "base/date_time.h"

using namespace kelvorati;

namespace {

// The value of a parameter in the page's address after the #, decoded; null when it is not there.
EM_JS(char*, AddressParameter, (const char* name), {
  const value = KelvoratiPage.parameter(UTF8ToString(name));
  if (value === null) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const copy = _malloc(size);
  stringToUTF8(value, copy, size);
  return copy;
});

EM_JS(void, WriteOutput, (const char* text, size_t length), {
  KelvoratiPage.output(UTF8ToString(text, length));
});

EM_JS(void, OfferTextDownload, (const char* name, const char* text, size_t length), {
  KelvoratiPage.printout(UTF8ToString(name), UTF8ToString(text, length));
});

EM_JS(void, ShowEnd, (const char* message), {
  KelvoratiPage.finished(UTF8ToString(message));
});

std::optional<std::string> Parameter(const char* name) {
  char* value = AddressParameter(name);
  if (!value) return std::nullopt;
  std::string copy(value);
  std::free(value);
  return copy;
}

// What the script writes ({screen}, {attrs}, the last screen) goes into the page, one element for
// each piece the player flushes.
class PageOutput : public std::stringbuf {
 protected:
  int sync() override {
    const std::string piece = str();
    if (!piece.empty()) WriteOutput(piece.data(), piece.size());
    str({});
    return 0;
  }
};

int Run() {
  std::optional<KeyScript> script;
  DateTime clock{};
  try {
    if (auto keys = Parameter("keys")) script = ParseKeyScript(*keys);
    if (auto start = Parameter("clock")) clock = ParseClock(*start);
  } catch (const std::logic_error& error) {
    ShowEnd((std::string("kelvorati: ") + error.what()).c_str());
    return 2;
  }
  // Printouts are files of the page's own file system until they are offered for download.
  if (::chdir("/home/web_user") != 0) ::chdir("/tmp");
  PageOutput output_buffer;
  std::ostream output(&output_buffer);
  const bool scripted = script.has_value();
  WebPlatform platform(std::move(script), clock, output);
  platform.SetPrinter(MakeDownloadPrinter([&platform] { return platform.Now(); },
                                          [](const std::string& name, const std::string& text) {
                                            OfferTextDownload(name.c_str(), text.data(), text.size());
                                          }));
  try {
    RunProgram(platform);
  } catch (const EndOfInput&) {
  }
  if (scripted) platform.WriteScreen();
  output.flush();
  return 0;
}

}  // namespace

int main() {
  int status = 0;
  try {
    status = Run();
  } catch (const std::exception& error) {
    ShowEnd((std::string("kelvorati: ") + error.what()).c_str());
    return 1;
  }
  if (status == 0) ShowEnd("");
  return status;
}
