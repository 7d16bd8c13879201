# The browser backend's parts that need no browser (the meaning of the page's events, the
# canvas's picture, a course file's reading handed from the page's reader to its player) built
# natively, with their tests in tests/web/. Included by the top-level CMakeLists.txt after the
# other test programs.
set(SLATE_WEB_PORTABLE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/archive_handover.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/dom_input.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/frame.cpp)
add_library(slate_web_portable STATIC ${SLATE_WEB_PORTABLE_SOURCES})
target_link_libraries(slate_web_portable PUBLIC slate_core)

file(GLOB SLATE_WEB_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/*_test.cpp)
if(SLATE_WEB_TESTS)
  add_executable(web_tests ${SLATE_WEB_TESTS})
  target_link_libraries(web_tests PRIVATE slate_web_portable slate_test_support GTest::gtest_main)
  gtest_discover_tests(web_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120)
endif()
