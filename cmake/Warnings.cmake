# Warnings for the project's own targets (not for third-party code).
function(plotwerk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# Registers a test executable with CTest; GUI tests run offscreen at 96 dpi
# with a private runtime directory so that nothing reaches a real display.
# A run with a skipped test function shows as skipped (run_test.sh).
set(PLOTWERK_TEST_RUNNER ${PROJECT_SOURCE_DIR}/tests/support/run_test.sh
    ${CMAKE_BINARY_DIR}/Testing/skipped.txt)
set(PLOTWERK_SKIP_CODE 77)
function(plotwerk_add_test name)
  add_test(NAME ${name} COMMAND ${PLOTWERK_TEST_RUNNER} $<TARGET_FILE:${name}> ${ARGN})
  set(_env "QT_QPA_PLATFORM=offscreen" "QT_FONT_DPI=96"
           "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
           "LC_ALL=C.UTF-8")
  # A cross build's test programs run under its emulator (run_test.sh).
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " _emulator)
    list(APPEND _env "PLOTWERK_TEST_EMULATOR=${_emulator}")
  endif()
  if(PLOTWERK_SANITIZE)
    list(APPEND _env ${PLOTWERK_SANITIZER_ENV})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300
                       SKIP_RETURN_CODE ${PLOTWERK_SKIP_CODE})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/xdg-runtime)
  file(CHMOD ${CMAKE_BINARY_DIR}/xdg-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# One QtTest executable registered with CTest:
#   plotwerk_qt_test(<name> SOURCES <files...> LIBS <targets...>)
function(plotwerk_qt_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} Qt6::Test)
  plotwerk_warnings(${name})
  plotwerk_add_test(${name})
endfunction()

# Runs a registered GUI test at device pixel ratios 1, 1.5 and 2: the test
# itself at QT_SCALE_FACTOR=1 and a copy named <name>_x1_5 and <name>_x2 at
# the others, with the same environment otherwise.
function(plotwerk_at_pixel_ratios name)
  get_test_property(${name} ENVIRONMENT _env)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT QT_SCALE_FACTOR=1)
  foreach(ratio 1.5 2)
    string(REPLACE "." "_" _suffix ${ratio})
    add_test(NAME ${name}_x${_suffix} COMMAND ${PLOTWERK_TEST_RUNNER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_x${_suffix} PROPERTIES
                         ENVIRONMENT "${_env};QT_SCALE_FACTOR=${ratio}" TIMEOUT 300
                         SKIP_RETURN_CODE ${PLOTWERK_SKIP_CODE})
  endforeach()
endfunction()

# Runs a registered test once more as <name>_de under the German locale
# instead of C.UTF-8, with the same environment otherwise: what a document
# or a command line means must not change with the desktop's language.
function(plotwerk_also_in_german name)
  get_test_property(${name} ENVIRONMENT _env)
  list(TRANSFORM _env REPLACE "^LC_ALL=.*$" "LC_ALL=de_DE.UTF-8")
  add_test(NAME ${name}_de COMMAND ${PLOTWERK_TEST_RUNNER} $<TARGET_FILE:${name}>)
  set_tests_properties(${name}_de PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300
                       SKIP_RETURN_CODE ${PLOTWERK_SKIP_CODE})
endfunction()
