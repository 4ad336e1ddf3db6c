# The plans' spreadsheet workbooks (.xlsx): libxlsxwriter writes them.
pkg_check_modules(KELVORATI_XLSX REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(kelvorati_platform PUBLIC PkgConfig::KELVORATI_XLSX)
