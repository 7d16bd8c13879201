# What `cmake --install` (and `make install`) puts where: the player and the authoring tools,
# the demo course, a man page for every program, the desktop entry, the icon, the AppStream
# metainfo and the course file's type. Included by the top-level CMakeLists.txt once the programs are defined.
include(GNUInstallDirs)

set(SLATE_RELEASE_DATE "2026-12-20")

set(SLATE_DATA_OUT ${CMAKE_CURRENT_BINARY_DIR}/data)
file(MAKE_DIRECTORY ${SLATE_DATA_OUT})

# Programs.
set(SLATE_TOOL_NAMES "")
foreach(tool_src ${SLATE_TOOL_SOURCES})
  get_filename_component(tool_name ${tool_src} NAME_WE)
  list(APPEND SLATE_TOOL_NAMES ${tool_name})
endforeach()
install(TARGETS slate ${SLATE_TOOL_NAMES} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window module, where the player looks for it (SLATE_WINDOW_MODULE_DIR, beside bin/).
set(SLATE_INSTALLED_MODULES "")
if(TARGET slate_window_module)
  install(TARGETS slate_window_module LIBRARY DESTINATION ${SLATE_WINDOW_MODULE_DIR})
  set(SLATE_INSTALLED_MODULES slate_window_module)
  set(SLATE_INSTALL_CHECK_MODULES --module=${SLATE_WINDOW_MODULE_DIR}/${SLATE_WINDOW_MODULE})
endif()

# The demo course: the files the player reads, its script, not the sources it is built from.
install(DIRECTORY demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/slate/demo
  PATTERN src EXCLUDE
  PATTERN .gitattributes EXCLUDE)

# The web player, when the browser build has made its deploy folder (make web): the page, the
# player and the demo course, to be served as they are. The browser build is a tree of its own
# (emscripten), so the folder is taken as found at install time; without it nothing is put there.
set(SLATE_WEB_SITE ${CMAKE_CURRENT_SOURCE_DIR}/build-web/site CACHE PATH
    "the browser build's deploy folder, installed under share/slate/web when it exists; empty: never")
if(SLATE_WEB_SITE)
  install(DIRECTORY ${SLATE_WEB_SITE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/slate/web OPTIONAL)
endif()

# Man pages, with the version filled in and compressed as Debian installs them (-n: no name or
# time stamp in the file, so the same page always gives the same bytes).
find_program(SLATE_GZIP gzip REQUIRED)
file(GLOB SLATE_MAN_PAGES CONFIGURE_DEPENDS man/*.1)
set(SLATE_MAN_OUTPUTS "")
file(MAKE_DIRECTORY ${SLATE_DATA_OUT}/man)
foreach(page ${SLATE_MAN_PAGES})
  get_filename_component(page_name ${page} NAME)
  set(filled ${SLATE_DATA_OUT}/man/${page_name})
  configure_file(${page} ${filled} @ONLY)
  set(out ${SLATE_DATA_OUT}/${page_name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${SLATE_GZIP} -9 -n -c ${filled} > ${out}
    DEPENDS ${filled} VERBATIM)
  list(APPEND SLATE_MAN_OUTPUTS ${out})
endforeach()
install(FILES ${SLATE_MAN_OUTPUTS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The icon: drawn as text, turned into sharp PNGs of the usual sizes and an SVG.
add_executable(slate_draw_icon data/icons/draw_icon.cpp)
target_link_libraries(slate_draw_icon PRIVATE slate_core)
set(SLATE_ICON_OUTPUTS "")
# size:drawing:scale; the small sizes come from the drawing made for them.
foreach(entry 16:16:1 32:32:1 48:16:3 64:32:2 128:32:4 256:32:8)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 size)
  list(GET parts 1 drawing)
  list(GET parts 2 scale)
  set(out ${SLATE_DATA_OUT}/icons/${size}x${size}/${SLATE_APP_ID}.png)
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/slate-${drawing}.txt)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SLATE_DATA_OUT}/icons/${size}x${size}
    COMMAND slate_draw_icon ${src} png ${scale} ${out}
    DEPENDS slate_draw_icon ${src} VERBATIM)
  list(APPEND SLATE_ICON_OUTPUTS ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(svg ${SLATE_DATA_OUT}/icons/scalable/${SLATE_APP_ID}.svg)
add_custom_command(OUTPUT ${svg}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SLATE_DATA_OUT}/icons/scalable
  COMMAND slate_draw_icon ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/slate-32.txt svg ${svg}
  DEPENDS slate_draw_icon data/icons/slate-32.txt VERBATIM)
list(APPEND SLATE_ICON_OUTPUTS ${svg})
install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Desktop entry and metainfo, named by the application id.
configure_file(data/slate.desktop.in ${SLATE_DATA_OUT}/${SLATE_APP_ID}.desktop @ONLY)
configure_file(data/slate.metainfo.xml.in ${SLATE_DATA_OUT}/${SLATE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SLATE_DATA_OUT}/${SLATE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SLATE_DATA_OUT}/${SLATE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The course file's type, so that a desktop opens a .slate file with the player. A package's
# triggers bring the desktop's databases up to date; a plain install on this machine does so
# itself, when their tools are there.
install(FILES data/slate.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${SLATE_APP_ID}.xml)
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(SLATE_UPDATE_MIME update-mime-database)
    find_program(SLATE_UPDATE_DESKTOP update-desktop-database)
    if(SLATE_UPDATE_MIME)
      execute_process(COMMAND \${SLATE_UPDATE_MIME} \"${CMAKE_INSTALL_FULL_DATADIR}/mime\" OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(SLATE_UPDATE_DESKTOP)
      execute_process(COMMAND \${SLATE_UPDATE_DESKTOP} \"${CMAKE_INSTALL_FULL_DATADIR}/applications\" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()")

# The copyright notice and the changelog, where Debian looks for them.
set(changelog ${SLATE_DATA_OUT}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${SLATE_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/data/debian/changelog > ${changelog}
  DEPENDS data/debian/changelog VERBATIM)
install(FILES data/debian/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(slate_data ALL DEPENDS ${SLATE_MAN_OUTPUTS} ${SLATE_ICON_OUTPUTS} ${changelog})
# Everything that the install rules take, and nothing else (no test suites): `make install`.
add_custom_target(slate_installed DEPENDS slate ${SLATE_TOOL_NAMES} ${SLATE_INSTALLED_MODULES} slate_data)

# The install rules checked from the test run: the files an install puts down, the man pages,
# the desktop entry and the metainfo, and the installed player on the demo course.
if(SLATE_TESTS)
  add_test(NAME InstallPutsExactlyTheExpectedFilesAndTheyValidate
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install-check.sh ${CMAKE_CURRENT_BINARY_DIR}
      ${SLATE_INSTALL_CHECK_MODULES} slate ${SLATE_TOOL_NAMES})
endif()
