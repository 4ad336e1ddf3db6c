#include "frontends/script/key_script.h"

#include <gtest/gtest.h>

namespace kelvorati {
namespace {

using Kind = ScriptItem::Kind;

TEST(KeyScript, CharactersAndNamesBecomeKeysAndCommands) {
  auto items = ParseKeyScript("aä{Enter}{esc}{F10}{{}}{Bksp}{tick 12}{screen}{attrs}{png out.png}\r\n{Del}{ms 250}");
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(items[12].key, keys::Del);
  EXPECT_EQ(items[13].kind, Kind::Ms);
  EXPECT_EQ(items[13].milliseconds, 250);
  EXPECT_EQ(items[0].key, (Key{'a', 0}));
  EXPECT_EQ(items[1].key, (Key{132, 0}));
  EXPECT_EQ(items[2].key, keys::Enter);
  EXPECT_EQ(items[3].key, keys::Esc);
  EXPECT_EQ(items[4].key, (Key{0, 68}));
  EXPECT_EQ(items[5].key, (Key{'{', 0}));
  EXPECT_EQ(items[6].key, (Key{'}', 0}));
  EXPECT_EQ(items[7].key, keys::Backspace);
  EXPECT_EQ(items[8].kind, Kind::Tick);
  EXPECT_EQ(items[8].seconds, 12);
  EXPECT_EQ(items[9].kind, Kind::Screen);
  EXPECT_EQ(items[10].kind, Kind::Attrs);
  EXPECT_EQ(items[11].kind, Kind::Png);
  EXPECT_EQ(items[11].path, "out.png");
}

TEST(KeyScript, UnknownOrOpenNamesAreRefused) {
  for (const char* bad : {"{F11}", "{F0}", "{F99999999999}", "{tick 9999999999}", "{tick}", "{tick -1}", "{ms}", "{ms 1.5}", "{Return", "{}", "€"}) {
    EXPECT_THROW(ParseKeyScript(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace kelvorati
