# The browser page's compiler settings, for every floor it is built from.
# Warnings stay on; a warning only the browser's compiler gives must not stop the page being built.
set_property(DIRECTORY PROPERTY COMPILE_OPTIONS -Wall -Wextra -ffp-contract=off)
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/src/frontends/web/charconv_floats.h")

