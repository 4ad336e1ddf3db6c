# Printouts as PDF pages: cairo draws them, fontconfig finds the font.
pkg_check_modules(KELVORATI_PDF REQUIRED IMPORTED_TARGET cairo cairo-pdf cairo-ft fontconfig)
target_link_libraries(kelvorati_platform PUBLIC PkgConfig::KELVORATI_PDF)
