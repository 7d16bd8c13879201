# The Debian package, made by CPack from the install rules (`make package`; the package check
# in scripts/package-check.sh builds, unpacks and runs it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME slate)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Slate developers")
set(CPACK_PACKAGE_CONTACT "Slate developers <slate@slatecourseware.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for Hebrew courseware written for DOS PCs")
# The extended description; CPack puts the summary above it and indents it as dpkg wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Slate plays Hebrew lessons written for DOS PCs: folders of plain-text
definition files, run-length compressed four-colour pictures and image
libraries. Open a course folder, pick a lesson, and Slate shows it in a
window with mouse, keyboard and speaker tones, or runs it headless for
automated tests.

Course authors get tools to check lessons and to convert pictures, image
libraries and fonts. A small demo course is included.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link, found by dpkg-shlibdeps with the versions they need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window reads the screen aloud through speech-dispatcher where it is installed; its library
# is loaded when speech is first asked for, so the package works without it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "speech-dispatcher")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories that the system already owns keep the modes Debian gives them.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The package is built in a tree of its own (a release build with Debian's flags), unpacked and
# played; the sanitizer build has no use for a second copy of that.
if(SLATE_TESTS AND NOT SLATE_SANITIZE)
  add_test(NAME PackageUnpacksAndPlaysTheDemoAndIsLintianClean
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package-check.sh ${CMAKE_CURRENT_BINARY_DIR}/package-check)
  set_tests_properties(PackageUnpacksAndPlaysTheDemoAndIsLintianClean PROPERTIES TIMEOUT 900)
endif()
