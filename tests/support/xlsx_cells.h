#pragma once

// Reads back the cells of the first worksheet of an .xlsx workbook as a spreadsheet sees them:
// each cell's kind (shared text, or a number and the number format of its style) and its value.
// The workbook is unpacked with unzip, run without a shell.

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace kelvorati::test_support {

struct XlsxCell {
  bool text = false;        // a shared string; otherwise a number
  std::string value;        // the text, or the number as the file writes it
  std::string format;       // the number format's code ("General" for none)
  bool bold = false;
};

struct XlsxSheet {
  std::map<std::pair<int, int>, XlsxCell> cells;  // (row, column), both from 0
  std::string frozen_pane;  // the pane element of the sheet view, empty if none
  int sized_columns = 0;    // columns given a width of their own
};

inline std::string XmlText(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::string(entity).size(), plain);
  }
  return text;
}

inline XlsxSheet ReadXlsx(const std::string& file) {
  const auto part = [&](const char* name) { return RunCommand({"unzip", "-p", file, name}); };
  const std::string sheet_xml = part("xl/worksheets/sheet1.xml");
  const std::string strings_xml = part("xl/sharedStrings.xml");
  const std::string styles_xml = part("xl/styles.xml");

  std::vector<std::string> strings;
  const std::regex si("<si><t(?: [^>]*)?>([^<]*)</t></si>");
  for (auto it = std::sregex_iterator(strings_xml.begin(), strings_xml.end(), si); it != std::sregex_iterator(); ++it)
    strings.push_back(XmlText((*it)[1]));

  std::map<std::string, std::string> formats = {{"0", "General"}, {"14", "builtin date"}};
  const std::regex num_fmt("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\"/>");
  for (auto it = std::sregex_iterator(styles_xml.begin(), styles_xml.end(), num_fmt); it != std::sregex_iterator();
       ++it)
    formats[(*it)[1]] = XmlText((*it)[2]);
  std::vector<std::string> fonts;
  const std::regex font("<font>(.*?)</font>");
  for (auto it = std::sregex_iterator(styles_xml.begin(), styles_xml.end(), font); it != std::sregex_iterator(); ++it)
    fonts.push_back((*it)[1]);
  struct Style {
    std::string format;
    bool bold;
  };
  std::vector<Style> styles;
  const std::string cell_xfs = styles_xml.substr(styles_xml.find("<cellXfs"));
  const std::regex xf("<xf numFmtId=\"(\\d+)\" fontId=\"(\\d+)\"");
  for (auto it = std::sregex_iterator(cell_xfs.begin(), cell_xfs.end(), xf); it != std::sregex_iterator(); ++it) {
    const size_t font_id = std::stoul((*it)[2]);
    styles.push_back({formats.count((*it)[1]) ? formats[(*it)[1]] : "builtin " + std::string((*it)[1]),
                      font_id < fonts.size() && fonts[font_id].find("<b/>") != std::string::npos});
  }

  XlsxSheet sheet;
  const std::regex cell("<c r=\"([A-Z]+)(\\d+)\"(?: s=\"(\\d+)\")?(?: t=\"(\\w+)\")?>(?:<v>([^<]*)</v>)?</c>");
  for (auto it = std::sregex_iterator(sheet_xml.begin(), sheet_xml.end(), cell); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    int column = 0;
    for (char c : m[1].str()) column = column * 26 + (c - 'A' + 1);
    const Style style = m[3].matched ? styles.at(std::stoul(m[3])) : Style{"General", false};
    XlsxCell read;
    read.text = m[4] == "s";
    read.value = read.text ? strings.at(std::stoul(m[5])) : m[5].str();
    read.format = style.format;
    read.bold = style.bold;
    sheet.cells[{std::stoi(m[2]) - 1, column - 1}] = read;
  }
  std::smatch pane;
  if (std::regex_search(sheet_xml, pane, std::regex("<pane [^>]*/>"))) sheet.frozen_pane = pane[0];
  const std::regex col("<col [^>]*customWidth=\"1\"");
  sheet.sized_columns = static_cast<int>(std::distance(std::sregex_iterator(sheet_xml.begin(), sheet_xml.end(), col),
                                                       std::sregex_iterator()));
  return sheet;
}

// A spreadsheet's date number (days since 30 December 1899) as DD.MM.YYYY.
inline std::string SerialDate(long serial) {
  // The civil calendar from a day count, counted from 1 March of the year 0.
  const long z = serial - 25569 + 719468;  // serial 25569 is 1 January 1970
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long day = doy - (153 * mp + 2) / 5 + 1;
  const long month = mp < 10 ? mp + 3 : mp - 9;
  const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%02ld.%02ld.%04ld", day, month, year);
  return text;
}

}  // namespace kelvorati::test_support
