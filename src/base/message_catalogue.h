#pragma once

// The texts of the command line and of standard error in the user's language: English in the
// source, other languages from the message catalogues installed with the program. The screens and
// the printouts are the program's own German and never pass through here.

#include <libintl.h>

#include <initializer_list>
#include <string>

namespace kelvorati {

inline constexpr const char* kMessageDomain = "kelvorati";

// The text in the user's language; the English text where there is no translation.
inline const char* Tr(const char* english) {
  return dgettext(kMessageDomain, english);
}
// The singular or the plural form for the count, as the language counts.
inline const char* TrN(const char* one, const char* many, unsigned long count) {
  return dngettext(kMessageDomain, one, many, count);
}

// The pattern with %1, %2, … replaced by the values: translations may put them in another order.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> values);

// Takes the language for messages from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext does
// and finds the catalogues: locale/ beside the executable in the build tree, the installation's
// share/locale wherever it went, then the configured one. Call once, at the start of main.
void ChooseMessageLanguage();

// The folder the catalogues were taken from by ChooseMessageLanguage; empty before.
std::string MessageCatalogueDirectory();

}  // namespace kelvorati
