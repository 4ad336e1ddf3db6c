#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kelvorati {

// The user's documents folder as the desktop names it, read as xdg-user-dir DOCUMENTS reads it:
// the line XDG_DOCUMENTS_DIR="$HOME/Dokumente" (or an absolute path) of the file user-dirs.dirs;
// without one, the variable XDG_DOCUMENTS_DIR; without that, the home folder itself, which is
// also what the file says when the desktop was told to have no documents folder.
// `user_dirs` is the file's text (empty when there is none), `variable` the variable's value
// (null when it is not set).
std::filesystem::path DocumentsFolder(std::string_view user_dirs, const std::filesystem::path& home,
                                      const char* variable);

// The same for this user: the file in $XDG_CONFIG_HOME (default ~/.config) and $HOME. None when
// HOME is not set.
std::optional<std::filesystem::path> UsersDocumentsFolder();

}  // namespace kelvorati
