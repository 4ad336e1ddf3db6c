#include "base/message_catalogue.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace kelvorati {
namespace {

std::string catalogue_dir;

bool HoldsCatalogues(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& language : std::filesystem::directory_iterator(dir, ec)) {
    if (std::filesystem::exists(language.path() / "LC_MESSAGES" / (std::string(kMessageDomain) + ".mo"),
                                ec)) {
      return true;
    }
  }
  return false;
}

std::vector<std::filesystem::path> CatalogueDirectories() {
  std::vector<std::filesystem::path> dirs;
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    dirs.push_back(executable.parent_path() / "locale");
#ifdef KELVORATI_LOCALE_DIR_FROM_BIN
    dirs.push_back((executable.parent_path() / KELVORATI_LOCALE_DIR_FROM_BIN).lexically_normal());
#endif
  }
#ifdef KELVORATI_LOCALE_DIR
  dirs.emplace_back(KELVORATI_LOCALE_DIR);
#endif
  return dirs;
}

const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::string Fill(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const size_t index = static_cast<size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
      out += *(values.begin() + index);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

void ChooseMessageLanguage() {
  // Only the messages' category: numbers must keep their decimal point everywhere else.
  if (!std::setlocale(LC_MESSAGES, "")) {
    // The user's locale is not installed on this machine (containers, fresh systems). Messages
    // need only its language, which gettext takes from LANGUAGE under any locale but C.
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    const char* chosen = NonEmptyVariable("LC_ALL");
    if (!chosen) chosen = NonEmptyVariable("LC_MESSAGES");
    if (!chosen) chosen = NonEmptyVariable("LANG");
    const std::string_view name = chosen ? chosen : "";
    const bool plain = name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
    if (!plain && !NonEmptyVariable("LANGUAGE")) setenv("LANGUAGE", chosen, 1);
  }
  for (const auto& dir : CatalogueDirectories()) {
    if (HoldsCatalogues(dir)) {
      catalogue_dir = dir.string();
      break;
    }
  }
  if (!catalogue_dir.empty()) bindtextdomain(kMessageDomain, catalogue_dir.c_str());
  // The catalogues are UTF-8, and so is everything else the program writes.
  bind_textdomain_codeset(kMessageDomain, "UTF-8");
}

std::string MessageCatalogueDirectory() {
  return catalogue_dir;
}

}  // namespace kelvorati
