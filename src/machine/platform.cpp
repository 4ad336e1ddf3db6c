#include "machine/platform.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "base/program_files.h"

namespace kelvorati {

void SayOnBottomRow(Platform& platform, const std::string& cp437_text) {
  TextDisplay& text = platform.Text();
  const int row = text.CursorRow();
  const int col = text.CursorCol();
  const int foreground = text.Foreground();
  const int background = text.Background();
  std::string line = cp437_text + "  (weiter mit einer Taste)";
  line.resize(TextDisplay::kCols, ' ');
  for (int c = 1; c <= TextDisplay::kCols; ++c) {
    text.SetCell(TextDisplay::kRows, c,
                 MakeCell(static_cast<uint8_t>(line[c - 1]), Attribute(Colour::White, Colour::Black)));
  }
  platform.WaitForKey();
  text.SetColour(foreground, background);
  text.Locate(row, col);
}

std::vector<std::filesystem::path> DataDirectories() {
  std::vector<std::filesystem::path> dirs;
#ifdef KELVORATI_DATA_DIR_FROM_BIN
  // A program in the build tree has its data in data/ beside it; an installed one, wherever the
  // installation went (a package, a prefix chosen at install time), as far from it as the
  // configured data directory is from the configured bin. The build tree is never searched from an
  // installation, so one that lacks a file shows it.
  if (auto dir = ExecutableDirectory()) {
    dirs.push_back(*dir / "data");
    dirs.push_back((*dir / KELVORATI_DATA_DIR_FROM_BIN).lexically_normal());
  }
#endif
  dirs.emplace_back(KELVORATI_DATA_DIR);
  return dirs;
}

std::filesystem::path DataFolder() {
  const std::vector<std::filesystem::path> dirs = DataDirectories();
  for (const auto& dir : dirs) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir;
  }
  return dirs.back();
}

Platform::Platform()
    : data_dirs_(DataDirectories()),
      commands_([this](const std::string& name) { CopyFileToPrinter(name); },
                [this](const std::string& cp437_text) { SayOnBottomRow(*this, cp437_text); }) {}

Platform::~Platform() = default;

void Platform::SetVideoMode(int mode) {
  video_mode_ = mode;
  if (mode == kGraphicsMode) {
    graphics_.Clear();
  } else {
    text_.SetColour(Colour::LightGrey, Colour::Black);
    text_.ClearScreen();
  }
  Refresh();
}

Key Platform::PollUntilKey() {
  for (;;) {
    ServiceTimerEvent();
    if (auto key = PollKey()) return *key;
    WaitForInputOrNextSecond();
  }
}

void Platform::EnableTimer(bool enabled) {
  // Enabling a running timer changes nothing; a newly enabled one fires at the next second.
  if (enabled && !timer_enabled_) last_timer_second_ = ToEpochSeconds(Now());
  timer_enabled_ = enabled;
}

void Platform::ServiceTimerEvent() {
  if (!timer_enabled_ || !timer_handler_) return;
  int64_t now = ToEpochSeconds(Now());
  if (now == last_timer_second_) return;
  last_timer_second_ = now;
  timer_handler_();
}

PrinterDevice& Platform::Printer() {
  if (!printer_) printer_ = MakeNoPrinter();
  return *printer_;
}

std::optional<std::filesystem::path> Platform::FindDataFile(const std::string& name) const {
  std::error_code ec;
  std::filesystem::path here(name);
  if (std::filesystem::is_regular_file(here, ec)) return here;
  if (here.is_absolute() || name.find('/') != std::string::npos) return std::nullopt;
  for (const auto& dir : data_dirs_) {
    auto candidate = dir / name;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

int Platform::FindFirst(const std::string& name) const {
  if (FindDataFile(name)) return 0;
  std::filesystem::path path(name);
  std::error_code ec;
  if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec)) return 3;
  return 2;
}

std::vector<uint8_t> Platform::ReadDataFile(const std::string& name, size_t max_bytes) const {
  auto path = FindDataFile(name);
  if (!path) throw DosError(dos_codes::kFileNotFound, "file not found: " + name);
  std::ifstream in(*path, std::ios::binary);
  std::vector<uint8_t> bytes;
  char chunk[65536];
  while (in && bytes.size() < max_bytes) {
    in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, max_bytes - bytes.size())));
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  }
  if (!in.is_open() || in.bad()) throw DosError(dos_codes::kPathFileAccessError, "cannot read: " + path->string());
  return bytes;
}

void Platform::CopyFileToPrinter(const std::string& name) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadDataFile(name);
  } catch (const DosError& error) {
    const bool missing = error.code() == dos_codes::kFileNotFound;
    SayOnBottomRow(*this, (missing ? "Datei nicht gefunden - " : "Datei kann nicht gelesen werden - ") + name);
    return;
  }
  Printer().Write(std::string(bytes.begin(), bytes.end()));
}

}  // namespace kelvorati
