# kw_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS label ...])
# One Qt Test executable per rule or window, run by ctest on the offscreen platform, with the fonts
# of tests/lettertypen.conf.in only (KW_TEST_LETTERTYPEN, set in tests/).
function(kw_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test kw_testsupport kw_testmodules)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;FONTCONFIG_FILE=${KW_TEST_LETTERTYPEN}"
    TIMEOUT 300)
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
