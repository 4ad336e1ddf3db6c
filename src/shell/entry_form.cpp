#include "shell/entry_form.h"

#include <algorithm>
#include <string_view>

#include "screen/line_output.h"
#include "shell/program.h"

namespace kelvorati {
namespace {

constexpr int kFieldWidth = 9;
constexpr int kLabelColumn = 3;
constexpr std::string_view kAcceptedCharacters = ".1234567890";
constexpr int kFieldRows[9] = {0, 7, 9, 11, 13, 15, 17, 18, 20};

constexpr uint8_t kRight = 77, kLeft = 75, kHome = 71, kEnd = 79, kDel = 83, kBackspace = 8, kIns = 82;
constexpr uint8_t kEnter = 13, kUp = 72, kDown = 80, kEsc = 27;

bool IsEndingKey(uint8_t b) { return b == kEnter || b == kUp || b == kDown || b == kEsc; }

std::string PadToWidth(std::string text) {
  if (text.size() < kFieldWidth) text.append(kFieldWidth - text.size(), ' ');
  return text;
}

std::string StripTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct FieldEditor {
  TextDisplay& display;
  int row;
  int first_col;
  std::string text;
  int cursor = 1;
  bool insert = false;

  void Rewrite() {
    display.Locate(row, first_col);
    display.Print(text);
  }

  void Type(char c) {
    if (insert) {
      if (text.back() != ' ') return;
      text = text.substr(0, cursor - 1) + c + text.substr(cursor - 1, kFieldWidth - cursor);
      Rewrite();
    } else {
      text[cursor - 1] = c;
      display.Locate(row, first_col + cursor - 1);
      display.Print(std::string(1, c));
    }
    if (cursor < kFieldWidth) ++cursor;
  }

  void RemoveAt(int index) {
    text.erase(static_cast<size_t>(index - 1), 1);
    text += ' ';
    Rewrite();
  }

  void Edit(uint8_t b) {
    switch (b) {
      case kRight:
        if (cursor < kFieldWidth) ++cursor;
        break;
      case kLeft:
        if (cursor > 1) --cursor;
        break;
      case kHome:
        cursor = 1;
        break;
      case kEnd:
        cursor = kFieldWidth;
        break;
      case kDel:
        RemoveAt(cursor);
        break;
      case kBackspace:
        if (cursor > 1) {
          RemoveAt(cursor - 1);
          --cursor;
        }
        break;
      case kIns:
        insert = !insert;
        break;
      default:
        break;
    }
  }
};

}  // namespace

int EntryFieldRow(int field) { return field >= 1 && field <= 8 ? kFieldRows[field] : 0; }

FieldEdit EditEntryField(Program& program, int row, int first_col, std::string text) {
  TextDisplay& display = program.text();
  FieldEditor editor{display, row, first_col, PadToWidth(std::move(text))};
  display.Locate(row, first_col);
  display.SetCursorShape(6, 7);
  uint8_t ending_key = 0;
  while (ending_key == 0) {
    display.Locate(row, first_col + editor.cursor - 1);
    display.SetCursorVisible(true);
    Key key = program.platform.PollUntilKey();
    display.SetCursorVisible(false);
    const bool control = key.code < 32;
    const uint8_t b = key.LastByte();
    if (!control) {
      if (kAcceptedCharacters.find(static_cast<char>(b)) != std::string_view::npos) {
        editor.Type(static_cast<char>(b));
      }
    } else if (IsEndingKey(b)) {
      ending_key = b;
    } else {
      editor.Edit(b);
    }
  }
  display.SetCursorVisible(false);
  display.SetCursorShape(6, 7);
  return {StripTrailingBlanks(editor.text), ending_key};
}

void RunEntryForm(Program& program) {
  TextDisplay& display = program.text();
  for (auto& value : program.FieldValues) value.clear();
  const int count = std::clamp(program.FieldCount, 1, 8);
  int first_col[9] = {};
  for (int k = 1; k <= count; ++k) {
    const int row = EntryFieldRow(k);
    display.SetCursorVisible(false);
    WriteAt(display, row, kLabelColumn, 14, 0, program.FieldLabels[k]);
    first_col[k] = display.CursorCol();
    display.SetColour(15, 1);
    display.Print(PadToWidth(program.FieldValues[k]));
    display.SetColour(14, 0);
    display.Print(program.FieldUnits[k]);
    display.NewLine();
  }
  int current = 1;
  display.SetColour(14, 1);
  for (uint8_t last_key = 0; last_key != kEsc;) {
    FieldEdit edit = EditEntryField(program, EntryFieldRow(current), first_col[current],
                                    program.FieldValues[current]);
    program.FieldValues[current] = edit.text;
    last_key = edit.ending_key;
    if (last_key == kUp && current > 1) --current;
    if ((last_key == kDown || last_key == kEnter) && current < count) ++current;
  }
  display.SetColour(14, 0);
}

}  // namespace kelvorati
