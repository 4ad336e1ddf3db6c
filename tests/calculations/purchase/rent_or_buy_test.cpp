/*
 * Checks calculation 1, which sets thirty years of rent against the interest on a mortgage and
 * shows the difference. Each test types rent, price, rate and equity into the form by key script,
 * then reads the cells, colours or tones left behind. A rent of zero returns to the menu without a
 * tone, while a rate above 15 keeps the screen but shows a message in place of the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculations/purchase/purchase_form.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

using test_support::FormKeys;
using test_support::HeadlessRun;
using test_support::TextAt;

// Inputs are strings because they are typed as keys; an empty one leaves its field blank. The
// expected amounts include their leading blanks, since the comparison covers all eleven cells from
// column 60 to 70.
struct RentCase {
  const char* rent;
  const char* price;
  const char* rate;
  const char* equity;
  const char* rent_total;
  const char* interest_total;
  const char* end_result;
};

// Rows 17, 18 and 20 from column 60, where the three amounts stand.
TEST(RentOrBuy, ComparesThirtyYearsOfRentWithTheMortgageInterest) {
  // The end result is rent minus interest: 570905.06 - 376881.73 = 194023.33. The rent total
  // matches twelve payments a year rising by 3 % annually. With a loan of -100000 at 8 %, -8000
  // and -7920 make -15920, and subtracting that raises the end result to 586825.06.
  const RentCase cases[] = {
      {"1000", "300000", "8", "60000", "  570905.06", "  376881.73", "  194023.33"},
      {"1000", "300000", "15", "60000", "  570905.06", "  522135.46", "   48769.60"},  // 15 itself is accepted
      {"500", "100000", "0", "0", "  285452.53", "       0.00", "  285452.53"},
      // Equity above the price: a negative loan, one pass, negative interest.
      {"1000", "300000", "8", "400000", "  570905.06", "  -15920.00", "  586825.06"},
      {"1000", "300000", "0", "400000", "  570905.06", "       0.00", "  570905.06"},
      // A loan of exactly 0 still ends, with no interest.
      {"1000", "300000", "8", "300000", "  570905.06", "       0.00", "  570905.06"},
      {"1000", "", "", "", "  570905.06", "       0.00", "  570905.06"},
  };
  for (const RentCase& c : cases) {
    HeadlessRun run("1" + FormKeys({c.rent, c.price, c.rate, c.equity}));
    SCOPED_TRACE(std::string(c.rent) + "/" + c.price + "/" + c.rate + "/" + c.equity);
    EXPECT_EQ(run.Row(17, 60, 70), c.rent_total);
    EXPECT_EQ(run.Row(18, 60, 70), c.interest_total);
    EXPECT_EQ(run.Row(20, 60, 70), c.end_result);
    EXPECT_EQ(run.Row(11, 50, 74), std::string(25, ' '));  // the progress note is gone
    // Asserted rather than expected, because the next lines index the first tone.
    ASSERT_EQ(run.platform->Tones().size(), 1u);
    EXPECT_EQ(run.platform->Tones()[0].frequency_hz, 3000);
    EXPECT_EQ(run.platform->Tones()[0].duration_ticks, 2);
  }
}

TEST(RentOrBuy, ResultScreenLayoutAndColours) {
  HeadlessRun run("1" + FormKeys({"1000", "300000", "8", "60000"}));
  EXPECT_EQ(TextAt(run, 3, 12, " <1> Mieten oder kaufen ? - Die Entscheidungshilfe !"), " <1> Mieten oder kaufen ? - Die Entscheidungshilfe !");
  EXPECT_EQ(TextAt(run, 7, 3, "Derzeitiger Kaltmietbetrag : 1000      DM"), "Derzeitiger Kaltmietbetrag : 1000      DM");
  EXPECT_EQ(TextAt(run, 17, 5, "folgende Mietausgaben an den Vermieter -----> -  DM : "), "folgende Mietausgaben an den Vermieter -----> -  DM : ");
  EXPECT_EQ(TextAt(run, 20, 5, "≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡  END-ERGEBINS  ≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡: "), "≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡  END-ERGEBINS  ≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡: ");
  EXPECT_EQ(TextAt(run, 21, 5, "(+ = gespart  /  - = mehr gezahlt - <H>ilfe) lesen ! )"), "(+ = gespart  /  - = mehr gezahlt - <H>ilfe) lesen ! )");
  EXPECT_EQ(run.Attr(15, 5), 0x0C);   // light red
  // Column 70 holds the last digit of the end result.
  EXPECT_EQ(run.Attr(20, 70), 0x0C);
  EXPECT_EQ(run.Attr(19, 5), 0x0D);   // the rule in light magenta
  EXPECT_EQ(TextAt(run, 23, 2, " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UITT - ENDE KELVORATI 4.0 "), " (H)ILFE  (G)RAFIK  (N)ÄCHSTE RECHNUNG  (M)ENÜ  (Q)UITT - ENDE KELVORATI 4.0 ");
  EXPECT_EQ(run.Attr(23, 3), 0x1F);
  for (int col : {4, 13, 23, 43, 51}) EXPECT_EQ(run.Attr(23, col), 0x1E) << col;
}

TEST(RentOrBuy, RateAbove15ShowsTheMessageAndNoResult) {
  HeadlessRun run("1" + FormKeys({"1000", "300000", "15.01", "60000"}));
  EXPECT_EQ(TextAt(run, 21, 5, "Hypothekenzinssatz zu hoch. Normal 8 % - Höchstens jedoch 15 %"), "Hypothekenzinssatz zu hoch. Normal 8 % - Höchstens jedoch 15 %");
  EXPECT_EQ(run.Attr(21, 5), 0x8A);  // blinking light green
  for (int row = 15; row <= 20; ++row) EXPECT_EQ(run.Row(row, 2, 79), std::string(78, ' ')) << row;
  EXPECT_EQ(run.platform->Tones().size(), 1u);  // the key line still comes with its tone
  EXPECT_EQ(TextAt(run, 23, 3, "(H)ILFE"), "(H)ILFE");
}

TEST(RentOrBuy, NoRentGoesBackToTheMenu) {
  for (const char* rent : {"", "0", ".", "0.0"}) {
    // Price, rate and equity are filled in, so the rent alone decides. A lone point reads as 0,
    // like an empty field.
    HeadlessRun run("1" + FormKeys({rent, "300000", "8", "60000"}));
    EXPECT_TRUE(test_support::AtMainMenu(run)) << rent;
    EXPECT_TRUE(run.platform->Tones().empty());
  }
}

}  // namespace
}  // namespace kelvorati
