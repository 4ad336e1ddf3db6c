# cpack -G DEB: a Debian package of the installation. Its dependencies are computed from the
# libraries the programs link (dpkg-shlibdeps), not written by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvorati)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KELVORATI 4.0 developers")
set(CPACK_PACKAGE_CONTACT "KELVORATI 4.0 developers <maintainers@kelvorati.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German home-financing calculator for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Ten calculations around buying and financing a home: rent or buy,
affordability, valuation, financing, cost plan, building savings, two
repayment plans, remaining debt and repayment duration, with information
texts, charts and printouts (text, ESC/P, PDF or CUPS). It runs in a
terminal of at least 80 x 25 characters, in a window of its own or
headless for scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The PDF printouts are set in DejaVu Sans Mono, found through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
