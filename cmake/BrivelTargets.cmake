# Shared target set-up: every target links the same Qt modules and the same
# definitions so that one precompiled header serves them all.

add_library(brivel_common INTERFACE)
target_link_libraries(brivel_common INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::DBus Qt6::Multimedia)
target_compile_definitions(brivel_common INTERFACE
  QT_MESSAGELOGCONTEXT
  QT_NO_KEYWORDS
  BRIVEL_SYSTEM_ROOT="${BRIVEL_SYSTEM_ROOT}")
target_compile_options(brivel_common INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(brivel_common INTERFACE ${PROJECT_SOURCE_DIR}/src)

# The one precompiled header, built once and reused by every target.
add_library(brivel_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(brivel_pch PUBLIC brivel_common)
target_precompile_headers(brivel_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

function(brivel_use_pch target)
  target_precompile_headers(${target} REUSE_FROM brivel_pch)
endfunction()

# brivel_add_layer(<name> DIR <folder> DEPS <libs...>)
# One static library per layer, from every source below its folder.
function(brivel_add_layer name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # A layer with no code yet still carries its dependencies.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE brivel_common ${ARG_DEPS})
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC brivel_common ${ARG_DEPS})
  brivel_use_pch(${name})
endfunction()

# brivel_add_test(<name> DIR <folder> DEPS <libs...>)
# One test executable per layer or page family; tests are discovered when
# CTest runs, never at build time.
function(brivel_add_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE brivel_testsupport ${ARG_DEPS})
  brivel_use_pch(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRIVEL_TEST=1" TIMEOUT 120)
endfunction()
