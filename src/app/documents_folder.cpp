#include "app/documents_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace kelvorati {
namespace {

constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";

// "$HOME/Dokumente" or "/srv/docs", quotes and backslash escapes as the shell would take them.
std::optional<std::filesystem::path> Expanded(std::string_view value, const std::filesystem::path& home) {
  std::string text;
  bool quoted = false;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\' && i + 1 < value.size()) {
      text += value[++i];
    } else if (!quoted && (c == ' ' || c == '\t' || c == '#')) {
      break;
    } else {
      text += c;
    }
  }
  if (text == "$HOME" || text.rfind("$HOME/", 0) == 0) {
    const std::string rest = text.substr(5);
    return rest.find_first_not_of('/') == std::string::npos ? home : home / rest.substr(1);
  }
  // The desktop writes nothing else; a relative path would depend on where the program started.
  if (!text.empty() && text.front() == '/') return std::filesystem::path(text);
  return std::nullopt;
}

}  // namespace

std::filesystem::path DocumentsFolder(std::string_view user_dirs, const std::filesystem::path& home,
                                      const char* variable) {
  std::optional<std::filesystem::path> found;
  while (!user_dirs.empty()) {
    const size_t end = user_dirs.find('\n');
    std::string_view line = user_dirs.substr(0, end);
    user_dirs.remove_prefix(end == std::string_view::npos ? user_dirs.size() : end + 1);
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) continue;
    line.remove_prefix(start);
    // The last line for the key wins, as the shell that sources the file would have it.
    if (line.substr(0, kKey.size()) == kKey) {
      if (auto path = Expanded(line.substr(kKey.size()), home)) found = std::move(path);
    }
  }
  if (!found && variable && *variable) found = Expanded(variable, home);
  return found ? *found : home;
}

std::optional<std::filesystem::path> UsersDocumentsFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config_dir =
      config && *config == '/' ? std::filesystem::path(config) : std::filesystem::path(home) / ".config";
  std::ifstream in(config_dir / "user-dirs.dirs");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return DocumentsFolder(text, home, std::getenv("XDG_DOCUMENTS_DIR"));
}

}  // namespace kelvorati
