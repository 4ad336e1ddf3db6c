#include "base/program_files.h"

#include <dlfcn.h>

#include <map>
#include <system_error>
#include <vector>

#include "base/message_catalogue.h"

namespace kelvorati {
namespace {

std::vector<std::filesystem::path> ModuleFolders() {
  std::vector<std::filesystem::path> folders;
  if (auto dir = ExecutableDirectory()) {
    folders.push_back(*dir);
#ifdef KELVORATI_MODULE_DIR_FROM_BIN
    folders.push_back((*dir / KELVORATI_MODULE_DIR_FROM_BIN).lexically_normal());
#endif
  }
#ifdef KELVORATI_MODULE_DIR
  folders.emplace_back(KELVORATI_MODULE_DIR);
#endif
  return folders;
}

void* OpenModule(const std::string& name) {
  static std::map<std::string, void*> opened;
  if (auto found = opened.find(name); found != opened.end()) return found->second;
  const std::string file = "kelvorati-" + name + ".so";
  std::string looked_in;
  std::string failure;
  for (const std::filesystem::path& folder : ModuleFolders()) {
    const std::filesystem::path path = folder / file;
    looked_in += (looked_in.empty() ? "" : ", ") + folder.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return opened[name] = handle;
    failure = std::string(": ") + ::dlerror();
  }
  throw MissingModule(Fill(Tr("the module %1 is not installed (looked in %2)"), {file, looked_in}) + failure);
}

}  // namespace

std::optional<std::filesystem::path> ExecutableDirectory() {
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return executable.parent_path();
}

void* ModuleSymbol(const std::string& name, const char* symbol) {
  void* handle = OpenModule(name);
  if (void* address = ::dlsym(handle, symbol)) return address;
  throw MissingModule("the module kelvorati-" + name + ".so has no " + symbol +
                      " (it belongs to another version)");
}

}  // namespace kelvorati
