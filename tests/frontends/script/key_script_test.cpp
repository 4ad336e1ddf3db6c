#include "frontends/script/key_script.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <sstream>
#include <string>

#include "frontends/headless/headless_platform.h"
#include "app/command_line.h"

namespace kelvorati {
namespace {

using Kind = ScriptItem::Kind;

TEST(KeyScript, CharactersAndNamesBecomeKeysAndCommands) {
  const KeyScript script =
      ParseKeyScript("aä{Enter}{esc}{F10}{{}}{Bksp}{tick 12}{screen}{attrs}{png out.png}\r\n{Del}{ms 250}");
  const std::vector<ScriptItem>& items = script.items;
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(items[12].key, keys::Del);
  EXPECT_EQ(items[13].kind, Kind::Ms);
  EXPECT_EQ(items[13].value, 250);
  EXPECT_EQ(items[0].key, (Key{'a', 0}));
  EXPECT_EQ(items[1].key, (Key{132, 0}));
  EXPECT_EQ(items[2].key, keys::Enter);
  EXPECT_EQ(items[3].key, keys::Esc);
  EXPECT_EQ(items[4].key, (Key{0, 68}));
  EXPECT_EQ(items[5].key, (Key{'{', 0}));
  EXPECT_EQ(items[6].key, (Key{'}', 0}));
  EXPECT_EQ(items[7].key, keys::Backspace);
  EXPECT_EQ(items[8].kind, Kind::Tick);
  EXPECT_EQ(items[8].value, 12);
  EXPECT_EQ(items[9].kind, Kind::Screen);
  EXPECT_EQ(items[10].kind, Kind::Attrs);
  EXPECT_EQ(items[11].kind, Kind::Png);
  EXPECT_EQ(script.PathOf(items[11]), "out.png");
}

// A key file at its cap (4 MiB) of one-byte keys is millions of steps: parsed and handed to a
// player, it costs a few bytes a key, not the hundred that a step with its own text would.
TEST(KeyScript, AKeyFileAtItsCapTakesAFewBytesAKey) {
  const std::string text(kKeyFileLimit, 'a');
  const size_t before = mallinfo2().uordblks;
  {
    std::ostringstream out;
    HeadlessPlatform platform(ParseKeyScript(text), DateTime{1993, 3, 5, 9, 41, 7}, out);
    const size_t held = mallinfo2().uordblks - before;
    // The allocator the sanitizers bring counts nothing here; the bound then holds trivially.
    EXPECT_LE(held, 10 * kKeyFileLimit) << held / kKeyFileLimit << " bytes a key";
  }
  EXPECT_LE(sizeof(ScriptItem), 8u);
}

TEST(KeyScript, UnknownOrOpenNamesAreRefused) {
  for (const char* bad : {"{F11}", "{F0}", "{F99999999999}", "{tick 9999999999}", "{tick}", "{tick -1}", "{ms}", "{ms 1.5}", "{Return", "{}", "€"}) {
    EXPECT_THROW(ParseKeyScript(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace kelvorati
