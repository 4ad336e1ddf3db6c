// The bare ncurses program the terminal front end's start is measured against: it paints a screen
// given as the headless program's {attrs}{screen} dump, cell by cell in the same colours, and ends
// at the first key. --version prints one line and ends, as the program's does.
//
//   kelvorati_curses_menu_peer DUMP_FILE | --version
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;

// PC colour numbers are blue-green-red, curses's red-green-blue.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct Screen {
  std::vector<std::string> attrs;
  std::vector<std::wstring> text;
};

bool ReadDump(const char* path, Screen& screen) {
  std::ifstream in(path);
  std::string line;
  std::vector<std::string>* section = nullptr;
  std::vector<std::string> text;
  while (std::getline(in, line)) {
    if (line == "--- attrs") {
      section = &screen.attrs;
    } else if (line == "--- screen") {
      section = &text;
    } else if (section) {
      section->push_back(line);
    }
  }
  for (const std::string& row : text) {
    std::wstring wide(row.size() + 1, L'\0');
    const size_t n = std::mbstowcs(wide.data(), row.c_str(), wide.size());
    if (n == static_cast<size_t>(-1)) return false;
    wide.resize(n);
    screen.text.push_back(wide);
  }
  return screen.attrs.size() >= kRows && screen.text.size() >= kRows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("curses menu peer");
    return 0;
  }
  std::setlocale(LC_ALL, "");
  Screen screen;
  if (argc != 2 || !ReadDump(argv[1], screen)) {
    std::fprintf(stderr,
                 "usage: kelvorati_curses_menu_peer DUMP_FILE (kelvorati --headless --keys "
                 "'{attrs}{screen}')\n");
    return 2;
  }
  initscr();
  raw();
  noecho();
  curs_set(0);
  start_color();
  const bool sixteen = COLORS >= 16;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const int attribute = std::stoi(screen.attrs[row].substr(static_cast<size_t>(col) * 2, 2), nullptr, 16);
      const int foreground = attribute & 15, background = (attribute >> 4) & 7;
      const short pair = static_cast<short>(1 + foreground * 8 + background);
      init_pair(pair, static_cast<short>(kCursesColour[foreground & 7] + (sixteen && foreground > 7 ? 8 : 0)),
                kCursesColour[background]);
      wchar_t wide[2] = {col < static_cast<int>(screen.text[row].size()) ? screen.text[row][col] : L' ', 0};
      cchar_t cell;
      setcchar(&cell, wide, (!sixteen && foreground > 7 ? A_BOLD : A_NORMAL), pair, nullptr);
      mvadd_wch(row, col, &cell);
    }
  }
  refresh();
  getch();
  endwin();
  return 0;
}
