#include "shell/entry_form.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frontends/headless/headless_platform.h"
#include "shell/program.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

struct FormRun {
  std::ostringstream out;
  HeadlessPlatform platform;
  Program program;

  FormRun(const std::string& keys, int field_count)
      : platform(ParseKeyScript(keys), test_support::kTestClock, out), program(platform) {
    program.FieldCount = field_count;
    for (int k = 1; k <= 8; ++k) {
      program.FieldLabels[k] = "Feld " + std::to_string(k) + "    : ";
      program.FieldUnits[k] = " DM";
    }
    RunEntryForm(program);
  }
  std::string Row(int row, int from, int to) {
    std::string s;
    for (int col = from; col <= to; ++col) s += static_cast<char>(platform.Text().CharAt(row, col));
    return s;
  }
};

struct EditCase {
  const char* keys;
  const char* field1;
  const char* field2;
};

TEST(EntryForm, KeySequencesGiveTheseFieldTexts) {
  const EditCase cases[] = {
      {"1234567890{Esc}", "123456780", ""},   // the ninth cell takes every digit after the ninth
      {"123456789{Ins}{Home}5{Esc}", "123456789", ""},  // insert into a full field does nothing
      {"{Bksp}{Left}7{Esc}", "7", ""},
      {"{End}5{Esc}", "        5", ""},     // eight leading blanks
      {"12{Home}{Ins}9{Esc}", "912", ""},
      {"12345{Home}{Right}{Right}{Del}{Esc}", "1245", ""},
      {"12345{End}{Bksp}{Esc}", "12345", ""},  // Backspace on cell 9 removes the blank before it
      {"12345{Left}{Bksp}{Esc}", "1235", ""},
      {"1a,-b{F1}{PgUp}.5{Esc}", "1.5", ""},    // only digits and "." are typed
      {"1{Enter}2{Up}3{Down}{Down}4{Esc}", "3", "4"},  // Down on the last field stays there
      {"1{Enter}2{Enter}{Enter}9{Esc}", "1", "9"},   // Enter on the last field keeps editing it
      {"12{Ins}{Enter}{Up}3{Esc}", "32", ""},        // insert mode is off again in a re-entered field
      {"1{Tab}{Bksp}{Esc}", "", ""},  // Tab is no editing key
      {"1PHMKGOSR2{Esc}", "12", ""},  // letters whose codes are the scan codes of Down, Up, Right, …
  };
  for (const EditCase& c : cases) {
    FormRun form(c.keys, 2);
    EXPECT_EQ(form.program.FieldValues[1], c.field1) << c.keys;
    EXPECT_EQ(form.program.FieldValues[2], c.field2) << c.keys;
  }
}

TEST(EntryForm, EscLeavesFromAnyFieldAndValuesSurviveMovingAround) {
  FormRun form("11{Down}22{Down}33{Up}{Up}{Esc}", 4);
  EXPECT_EQ(form.program.FieldValues[1], "11");
  EXPECT_EQ(form.program.FieldValues[2], "22");
  EXPECT_EQ(form.program.FieldValues[3], "33");
  EXPECT_EQ(form.program.FieldValues[4], "");
  EXPECT_EQ(form.platform.Text().Foreground(), 14);
  EXPECT_EQ(form.platform.Text().Background(), 0);
}

TEST(EntryForm, FieldsSitOnTheirRowsBehindTheirLabels) {
  FormRun four("{Esc}", 4);
  for (int row : {7, 9, 11, 13}) EXPECT_EQ(four.Row(row, 3, 6), "Feld") << row;
  EXPECT_EQ(four.Row(15, 3, 6), "    ");
  FormRun eight("{Esc}", 8);
  EXPECT_EQ(eight.Row(17, 3, 8), "Feld 6");
  EXPECT_EQ(eight.Row(18, 3, 8), "Feld 7");
  EXPECT_EQ(eight.Row(20, 3, 8), "Feld 8");
  // Label in yellow on black, the field's nine cells white on blue, the unit yellow on black.
  const TextDisplay& text = eight.platform.Text();
  EXPECT_EQ(text.AttrAt(7, 3), 0x0E);
  EXPECT_EQ(text.AttrAt(7, 15), 0x1F);
  EXPECT_EQ(text.AttrAt(7, 23), 0x1F);
  EXPECT_EQ(eight.Row(7, 24, 26), " DM");
  EXPECT_EQ(text.AttrAt(7, 25), 0x0E);
}

TEST(EntryForm, EditedTextIsYellowOnBlue) {
  FormRun form("42{Esc}", 1);
  EXPECT_EQ(form.Row(7, 15, 16), "42");
  EXPECT_EQ(form.platform.Text().AttrAt(7, 15), 0x1E);
  EXPECT_EQ(form.platform.Text().AttrAt(7, 17), 0x1F);  // untouched cells keep the first drawing
}

}  // namespace
}  // namespace kelvorati
