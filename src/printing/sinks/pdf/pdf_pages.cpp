// Printouts as PDF pages: the sheets of the ESC/P printer drawn with cairo, and the pdf sink.
#include "printing/sinks/pdf/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "base/cp437.h"
#include "base/dos_error.h"
#include "printing/printer_file.h"
#include "base/message_catalogue.h"

namespace kelvorati {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kA4Width = 595.276;  // 210 mm
constexpr double kA4Height = 841.89;  // 297 mm
constexpr double kColumnPitch = kPointsPerInch / 10;
constexpr double kLinePitch = kPointsPerInch / 6;
// The printer's top-of-form stands a third of an inch below the sheet's edge, as a sheet loaded
// into it did; the 66 lines then end a good third of an inch above the bottom edge.
constexpr double kTopOfForm = kPointsPerInch / 3;
constexpr double kLeftMargin = (kA4Width - PrinterPaper::kColumns * kColumnPitch) / 2;

// The font for every printout of the run, looked up once. Fontconfig answers with its best match
// for the family; a font without fixed pitch still prints, since every character is set at its own
// column.
cairo_font_face_t* PrinterFontFace() {
  static cairo_font_face_t* const face = []() -> cairo_font_face_t* {
    if (!FcInit()) return nullptr;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
    if (!wanted) return nullptr;
    FcPatternAddInteger(wanted, FC_SPACING, FC_MONO);
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (!match) return nullptr;
    cairo_font_face_t* created = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    if (cairo_font_face_status(created) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(created);
      return nullptr;
    }
    return created;
  }();
  return face;
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// The printout's time with the offset of the local time zone it was read in.
std::string IsoDate(const DateTime& t) {
  std::tm local{};
  local.tm_year = t.year - 1900;
  local.tm_mon = t.month - 1;
  local.tm_mday = t.day;
  local.tm_hour = t.hour;
  local.tm_min = t.minute;
  local.tm_sec = t.second;
  local.tm_isdst = -1;
  const long offset = std::mktime(&local) == -1 ? 0 : local.tm_gmtoff / 60;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", t.year, t.month, t.day,
                t.hour, t.minute, t.second, offset < 0 ? '-' : '+', std::labs(offset) / 60,
                std::labs(offset) % 60);
  return text;
}

std::string Title(const DateTime& t) {
  return "KELVORATI 4.0 – Ausdruck vom " + TwoDigits(t.day) + "." + TwoDigits(t.month) + "." +
         std::to_string(t.year) + " um " + TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" +
         TwoDigits(t.second);
}

// Sets the font so that one character is exactly one column wide; returns the baseline's distance
// from the top of a line.
double SetPrinterFont(cairo_t* cr, cairo_font_face_t* face) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, 1);
  cairo_text_extents_t digit;
  cairo_text_extents(cr, "0", &digit);
  const double size = digit.x_advance > 0 ? kColumnPitch / digit.x_advance : kLinePitch;
  cairo_set_font_size(cr, size);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  // Centred in its line, as the printer's needles were: box lines of neighbouring lines meet.
  return (kLinePitch - (font.ascent + font.descent)) / 2 + font.ascent;
}

// The font's glyph for one character, looked up once per printout.
class GlyphTable {
 public:
  explicit GlyphTable(cairo_scaled_font_t* font) : font_(font) {}

  unsigned long Index(char32_t ch) {
    const auto known = indices_.find(ch);
    if (known != indices_.end()) return known->second;
    std::string utf8;
    cp437::AppendUtf8(utf8, ch);
    cairo_glyph_t* found = nullptr;
    int count = 0;
    unsigned long index = 0;  // the font's sign for a missing character
    if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &found,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
      if (count > 0) index = found[0].index;
      cairo_glyph_free(found);
    }
    indices_.emplace(ch, index);
    return index;
  }

 private:
  cairo_scaled_font_t* font_;
  std::map<char32_t, unsigned long> indices_;
};

double ColumnX(int column) {
  return kLeftMargin + column * kColumnPitch;
}

// Draws one sheet: each line as one run of text from its first column, blanks included, every
// character at its own column, with the text itself attached so that the PDF reads, searches and
// copies as the printed page. Characters struck over others are drawn on top, without text.
void DrawSheet(cairo_t* cr, GlyphTable& glyphs, const PrintedPage& page, double baseline) {
  for (size_t line = 0; line < page.lines.size(); ++line) {
    const std::u32string& cells = page.lines[line];
    const size_t end = cells.find_last_not_of(U' ');
    if (end == std::u32string::npos) continue;
    const double y = kTopOfForm + static_cast<double>(line) * kLinePitch + baseline;
    std::string utf8;
    std::vector<cairo_glyph_t> placed;
    std::vector<cairo_text_cluster_t> clusters;
    for (size_t column = 0; column <= end; ++column) {
      const size_t before = utf8.size();
      cp437::AppendUtf8(utf8, cells[column]);
      placed.push_back({glyphs.Index(cells[column]), ColumnX(static_cast<int>(column)), y});
      clusters.push_back({static_cast<int>(utf8.size() - before), 1});
    }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), placed.data(),
                           static_cast<int>(placed.size()), clusters.data(),
                           static_cast<int>(clusters.size()), cairo_text_cluster_flags_t(0));
  }
  if (page.overstruck.empty()) return;
  std::vector<cairo_glyph_t> struck;
  for (const StruckGlyph& glyph : page.overstruck) {
    struck.push_back(
        {glyphs.Index(glyph.ch), ColumnX(glyph.column), kTopOfForm + glyph.line * kLinePitch + baseline});
  }
  cairo_show_glyphs(cr, struck.data(), static_cast<int>(struck.size()));
}

}  // namespace

std::string RenderPrintoutPdf(const std::vector<PrintedPage>& pages, const DateTime& printed) {
  cairo_font_face_t* face = PrinterFontFace();
  if (!face) throw DosError(dos_codes::kDeviceTimeout, "no font for the printout: fontconfig found none");
  std::string pdf;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(AppendToString, &pdf, kA4Width, kA4Height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, Title(printed).c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "KELVORATI " KELVORATI_VERSION);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, IsoDate(printed).c_str());
  {
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    const double baseline = SetPrinterFont(cr.get(), face);
    GlyphTable glyphs(cairo_get_scaled_font(cr.get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (const PrintedPage& page : pages) {
      DrawSheet(cr.get(), glyphs, page, baseline);
      cairo_show_page(cr.get());
    }
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw DosError(dos_codes::kDeviceFault, std::string("printout as PDF: ") +
                                                cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return pdf;
}

}  // namespace kelvorati
