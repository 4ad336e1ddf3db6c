/*
 * Builds small stroke font files in memory, writes them to a temporary data directory, loads them
 * through the font class and checks both its reported settings and the pixels it draws. The
 * fixture holds a graphics bench, a layer on it and a font on that layer, so a test only has to
 * write a file, load it and draw. Since the glyphs are single upright strokes of known width, the
 * columns found on one row give the position of each character.
 */
#include "charts/stroke_font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "charts/frame_probe.h"
#include "charts/graphics_layer.h"

namespace kelvorati {
namespace {

using test_support::CountColour;
using test_support::GraphicsBench;

// Strokes of a fixture glyph: {opcode, x, y}, ended automatically.
struct Pt {
  // Opcode 2 moves the pen and 3 draws a line to the point; 0 ends the glyph. Here y counts
  // upwards from the baseline.
  int op, x, y;
};
struct FixtureGlyph {
  int width;
  std::vector<Pt> strokes;
};

// A font file in the engine's format, built from glyphs given by code.
std::vector<uint8_t> BuildFont(const std::map<int, FixtureGlyph>& glyphs, int cap_top = 20,
                               int base_byte = 249) {
  // The file begins with 128 bytes of header: a text closed by byte 26, the header size as a low
  // and a high byte, and the four-letter font name.
  std::vector<uint8_t> file(128, 0);
  const std::string prologue = "PK test font\r\n";
  std::copy(prologue.begin(), prologue.end(), file.begin());
  size_t at = prologue.size();
  for (int b : {26, 128, 0, int{'T'}, int{'E'}, int{'S'}, int{'T'}, 1, 0, 2, 0, 3, 0})
    file[at++] = static_cast<uint8_t>(b);
  // The tables cover the whole range from the lowest to the highest code, so A and W need 23
  // entries. Codes in between that have no glyph keep offset 0 and width 0. An empty map is not
  // allowed, as both ends are read.
  const int first = glyphs.begin()->first, count = glyphs.rbegin()->first - first + 1;
  // Stroke data starts after 16 fixed bytes and three bytes per code: a two-byte offset, low byte
  // first, and a one-byte width. The offset table comes complete before the widths.
  const size_t base = 16 + 3 * static_cast<size_t>(count);
  std::vector<uint8_t> data(base, 0), strokes;
  data[1] = static_cast<uint8_t>(count);
  data[4] = static_cast<uint8_t>(first);
  data[5] = static_cast<uint8_t>(base & 0xFF);
  data[6] = static_cast<uint8_t>(base >> 8);
  data[8] = static_cast<uint8_t>(cap_top);
  data[10] = static_cast<uint8_t>(base_byte);
  for (const auto& [code, g] : glyphs) {
    const size_t i = static_cast<size_t>(code - first);
    data[16 + 2 * i] = static_cast<uint8_t>(strokes.size() & 0xFF);
    data[17 + 2 * i] = static_cast<uint8_t>(strokes.size() >> 8);
    data[16 + 2 * static_cast<size_t>(count) + i] = static_cast<uint8_t>(g.width);
    for (const Pt& p : g.strokes) {
      // The two opcode bits go into the top bits of the pair, the higher one with x and the lower
      // with y, leaving seven bits for each coordinate. {3, 0, 10} becomes 80 8A.
      strokes.push_back(static_cast<uint8_t>(((p.op >> 1) & 1) << 7 | (p.x & 0x7F)));
      strokes.push_back(static_cast<uint8_t>((p.op & 1) << 7 | (p.y & 0x7F)));
    }
    strokes.push_back(0);
    strokes.push_back(0);
  }
  data.insert(data.end(), strokes.begin(), strokes.end());
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// "A" is 50 wide with a stroke up its left side; "W" is 100 wide with the same stroke.
std::vector<uint8_t> TestFont(int cap_top = 20, int base_byte = 249) {
  return BuildFont({{'A', {50, {{2, 0, 0}, {3, 0, 10}}}}, {'W', {100, {{2, 0, 0}, {3, 0, 10}}}}}, cap_top,
                   base_byte);
}

// The members must stay in this order, because the layer is built on the bench's platform and the
// font on the layer. The process id in the directory name keeps parallel runs apart.
class StrokeFontTest : public ::testing::Test {
 protected:
  StrokeFontTest()
      : dir_(std::filesystem::temp_directory_path() / ("stroke_font_test_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    bench_.platform.AddDataDirectory(dir_);
    layer_.InitGraphics(1);
  }
  ~StrokeFontTest() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // LoadStrokeFont takes the flag by reference and overwrites it with its result code, which is
  // returned here.
  int Load(const std::string& name, int flag) {
    font_.LoadStrokeFont(name, flag);
    return flag;
  }
  // The x positions of the glyphs' left strokes on the row 5 above the baseline y.
  std::vector<int> StrokesAt(int y) {
    std::vector<int> xs;
    for (int x = 0; x < 640; ++x)
      if (bench_.frame().Pixel(x, y) != 0) xs.push_back(x);
    return xs;
  }

  std::filesystem::path dir_;
  GraphicsBench bench_;
  GraphicsLayer layer_{bench_.platform};
  StrokeFont font_{layer_};
};

// Without a font the setters are ignored too: colour, scale and justification keep their defaults
// of 7, 1 and 0.
TEST_F(StrokeFontTest, BeforeAnyLoadNothingHappens) {
  font_.SetTextScale(3, 3);
  font_.SetTextColour(4);
  font_.SetTextJustify(1);
  font_.DrawTextAt(100, 100, "AAA");
  EXPECT_EQ(font_.TextHeight(), 0);
  EXPECT_EQ(CountColour(bench_.frame(), 0, 0, 0, 639, 479), 640 * 480);
  EXPECT_EQ(font_.SavedScaleX(), 1);
  EXPECT_EQ(font_.SavedColour(), 7);
  EXPECT_EQ(font_.Justify(), 0);
}

TEST_F(StrokeFontTest, LoadingReadsTheHeaderAndTakesBaseline249AsMinus7) {
  Write("T.CHR", TestFont(20, 249));
  EXPECT_EQ(Load("T.CHR", 0), 0);
  EXPECT_EQ(font_.FontName(), "TEST");
  EXPECT_EQ(font_.BaseLine(), -7);
  // The height runs from the baseline value up to the capital's top, 20 - (-7) = 27. Byte 249 is
  // -7 as a signed byte.
  EXPECT_EQ(font_.TextHeight(), 27);
  EXPECT_EQ(font_.SavedY(), 27);
  Write("Z.CHR", TestFont(20, 0));
  Load("Z.CHR", 0);
  EXPECT_EQ(font_.BaseLine(), 0);
  EXPECT_EQ(font_.TextHeight(), 20);
}

TEST_F(StrokeFontTest, FlagOneKeepsTheSettingsFlagZeroResetsThem) {
  Write("T.CHR", TestFont());
  // The very first load resets whatever the flag says.
  Load("T.CHR", 1);
  EXPECT_EQ(font_.SavedColour(), 7);
  font_.SetTextColour(3);
  font_.SetTextScale(2, 0.5f);
  font_.SetTextJustify(1);
  // The text is drawn so that a position is saved as well; being centred, it comes back to its
  // anchor at x 200.
  font_.DrawTextAt(200, 300, "A");
  Load("T.CHR", 1);
  EXPECT_EQ(font_.SavedColour(), 3);
  EXPECT_EQ(font_.SavedScaleX(), 2);
  EXPECT_EQ(font_.SavedScaleY(), 0.5f);
  EXPECT_EQ(font_.SavedX(), 200);
  EXPECT_EQ(font_.SavedY(), 300);
  EXPECT_EQ(font_.Justify(), 1);
  Load("T.CHR", 0);
  EXPECT_EQ(font_.SavedColour(), 7);
  EXPECT_EQ(font_.SavedScaleX(), 1);
  EXPECT_EQ(font_.SavedScaleY(), 1);
  EXPECT_EQ(font_.SavedX(), 0);
  EXPECT_EQ(font_.Justify(), 0);
}

TEST_F(StrokeFontTest, LoadingInTextModeAnswersOneAndReadsNothing) {
  Write("T.CHR", TestFont());
  bench_.platform.SetVideoMode(Platform::kTextMode);
  EXPECT_EQ(Load("T.CHR", 0), 1);
  EXPECT_FALSE(font_.FontReady());
}

TEST_F(StrokeFontTest, CentredTextStartsHalfItsWidthLeftAndReturnsToTheAnchor) {
  Write("T.CHR", TestFont());
  Load("T.CHR", 0);
  font_.SetTextJustify(1);
  font_.DrawTextAt(320, 300, "AA");  // 2 × 50 wide
  // The text is 100 wide, so it starts at 320 - 50 = 270 and the second letter follows at 320.
  EXPECT_EQ(StrokesAt(295), (std::vector<int>{270, 320}));
  EXPECT_EQ(font_.SavedX(), 320);
  // Any other justification ends the text at x; a text running off the left edge starts at 0.
  font_.SetTextJustify(2);
  font_.DrawTextAt(500, 400, "A");
  EXPECT_EQ(StrokesAt(395), (std::vector<int>{450}));
  font_.SetTextJustify(1);
  font_.DrawTextAt(20, 200, "WW");
  // Centred on 20, a width of 200 would start at -80; the start is raised to 0 and the second
  // letter moves with it.
  EXPECT_EQ(StrokesAt(195), (std::vector<int>{0, 100}));
}

TEST_F(StrokeFontTest, TextAtTheRightEdgeIsCutByThePreviousCharactersWidth) {
  Write("T.CHR", TestFont());
  Load("T.CHR", 0);
  font_.DrawTextAt(0, 300, "A");
  const int saved_x = font_.SavedX();
  // After "W" the check uses 100: the character at 600 is dropped though it would start on screen.
  font_.DrawTextAt(0, 200, "WWWWWWW");
  // The sixth letter needs 500 + 100 = 600 and fits, while the seventh would need 700 on a screen
  // 640 wide.
  EXPECT_EQ(StrokesAt(195), (std::vector<int>{0, 100, 200, 300, 400, 500}));
  EXPECT_EQ(font_.SavedX(), saved_x);  // a cut text leaves the snapshot alone
  // Text whose top would be below the screen is not drawn at all.
  font_.DrawTextAt(0, 480 + 27, "A");
  EXPECT_EQ(CountColour(bench_.frame(), 7, 0, 470, 639, 479), 0);
}

TEST_F(StrokeFontTest, SizesGiveAFullHeightOfTenPixelsEach) {
  Write("T.CHR", TestFont());
  Load("T.CHR", 0);
  for (int n : {1, 2, 4, 16}) {
    font_.SetTextSize(n);
    // The font is 27 high unscaled, so size 1 needs a vertical scale of 10/27. The horizontal
    // scale is 1.3 times that, the aspect ratio of the logical space.
    EXPECT_EQ(font_.TextHeight(), 10 * n);
    EXPECT_NEAR(font_.SavedScaleX() / font_.SavedScaleY(), 1.3, 1e-6);
  }
  // Size 17 is out of range and changes nothing, so the height of size 16 remains.
  font_.SetTextSize(17);
  EXPECT_EQ(font_.TextHeight(), 160);
}

TEST_F(StrokeFontTest, DamagedFilesLoadNothingAndDrawNothing) {
  const std::vector<uint8_t> good = TestFont();
  std::vector<uint8_t> not_pk = good;
  not_pk[0] = 'Q';
  std::vector<uint8_t> short_header(good.begin(), good.begin() + 128 + 10);
  std::vector<uint8_t> short_tables(good.begin(), good.begin() + 128 + 16 + 40);
  // The last six bytes are the strokes of W: two points and the end mark, two bytes each. The
  // tables stay whole, so the font still loads.
  std::vector<uint8_t> no_strokes(good.begin(), good.begin() + static_cast<long>(good.size()) - 6);
  std::vector<uint8_t> wild_offsets = good;
  for (size_t i = 128 + 16; i < 128 + 16 + 2 * 23; ++i) wild_offsets.at(i) = 0xFF;
  std::vector<uint8_t> wild_count = good;
  // A count of 255 needs 16 + 765 bytes of data, far more than this file has; the padded variant
  // below has enough and therefore loads.
  wild_count[128 + 1] = 255;
  wild_count[128 + 4] = 250;  // codes past 255
  std::vector<uint8_t> wild_count_padded = wild_count;
  wild_count_padded.resize(good.size() + 2000, 0x81);  // big enough tables, codes past 255
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool loads;
  } cases[] = {
      {"NOTPK.CHR", not_pk, false},        {"HEADER.CHR", short_header, false},
      {"TABLES.CHR", short_tables, false}, {"EMPTY.CHR", {}, false},
      {"CUT.CHR", no_strokes, true},       {"WILD.CHR", wild_offsets, true},
      {"COUNT.CHR", wild_count, false},    {"PADDED.CHR", wild_count_padded, true},
  };
  for (const auto& c : cases) {
    Write(c.name, c.bytes);
    // A damaged file still answers 0, so only FontReady tells whether a font was loaded.
    EXPECT_EQ(Load(c.name, 0), 0) << c.name;
    EXPECT_EQ(font_.FontReady(), c.loads) << c.name;
    std::string every_code;
    for (int code = 1; code < 256; ++code) every_code += static_cast<char>(code);
    // The narrow scale lets more of the codes fit before the right edge cuts the text off.
    font_.SetTextScale(0.1f, 1);
    font_.DrawTextAt(0, 100, every_code);
  }
  // Whatever was drawn from the damaged tables lies in the text's own rows.
  EXPECT_EQ(CountColour(bench_.frame(), 7, 0, 101 + 64, 639, 479), 0);
}

// A good font is loaded first to show that a failed load also drops the previous one, and does not
// go on drawing with it.
TEST_F(StrokeFontTest, AMissingFileAnswersTheDosCodeAndLeavesNoFont) {
  Write("T.CHR", TestFont());
  Load("T.CHR", 0);
  EXPECT_EQ(Load("NONE.CHR", 0), 2);
  font_.DrawTextAt(100, 100, "AAA");
  EXPECT_EQ(CountColour(bench_.frame(), 7, 0, 0, 639, 479), 0);
  EXPECT_EQ(font_.TextHeight(), 0);
}

}  // namespace
}  // namespace kelvorati
