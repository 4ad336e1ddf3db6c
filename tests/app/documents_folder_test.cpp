#include "app/documents_folder.h"

#include <gtest/gtest.h>

namespace kelvorati {
namespace {

// The documents folder as xdg-user-dir DOCUMENTS finds it: the desktop's file first, then the
// variable, then the home folder, which is also what the file says for "no documents folder".
TEST(DocumentsFolder, AsTheDesktopNamesIt) {
  const struct {
    const char* user_dirs;
    const char* variable;
    const char* folder;
  } cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", nullptr,
       "/home/anna/Dokumente"},
      {"# written by xdg-user-dirs-update\n  XDG_DOCUMENTS_DIR=\"$HOME/Eigene Dateien\"\n", nullptr,
       "/home/anna/Eigene Dateien"},
      {"XDG_DOCUMENTS_DIR=\"/srv/daten/anna\"\n", "/elsewhere", "/srv/daten/anna"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", nullptr, "/home/anna"},  // the desktop keeps none
      {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", nullptr,
       "/home/anna/Dokumente"},                                                        // the last line wins
      {"XDG_DOCUMENTS_DIR=\"Dokumente\"\n", nullptr, "/home/anna"},                    // relative: not taken
      {"XDG_DOCUMENTS_DIR=\"$HOME/Ge\\\"teilt\"\n", nullptr, "/home/anna/Ge\"teilt"},  // an escaped quote
      {"", "$HOME/Documents", "/home/anna/Documents"},
      {"", nullptr, "/home/anna"},
      {"XDG_MUSIC_DIR=\"$HOME/Musik\"\n", "", "/home/anna"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DocumentsFolder(c.user_dirs, "/home/anna", c.variable), std::filesystem::path(c.folder))
        << c.user_dirs;
  }
}

}  // namespace
}  // namespace kelvorati
