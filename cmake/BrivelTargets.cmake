# Shared target set-up: every target links the same Qt modules and the same
# definitions, so one precompiled header serves every library and one more
# every test executable. How the build is kept fast: docs/ARCHITECTURE.md,
# "Build".

# Qt Multimedia, Qt Network and espeak-ng are linked only by the modules
# loaded on first use (brivel_add_module below).
add_library(brivel_common INTERFACE)
target_link_libraries(brivel_common INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::DBus)
target_compile_definitions(brivel_common INTERFACE
  QT_MESSAGELOGCONTEXT
  QT_NO_KEYWORDS
  BRIVEL_SYSTEM_ROOT="${BRIVEL_SYSTEM_ROOT}"
  BRIVEL_MODULE_DIR="${BRIVEL_MODULE_DIR}")
target_compile_options(brivel_common INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(brivel_common INTERFACE ${PROJECT_SOURCE_DIR}/src)

# Unity groups: each target compiles the sources of whole folders (page
# families, a layer's subfolders) together, at most BRIVEL_UNITY_BATCH to a
# group, so adding a file regroups only its own group. File-local helpers
# need names unique within their group.
option(BRIVEL_UNITY "Compile sources in unity groups" ON)
set(BRIVEL_UNITY_BATCH 48 CACHE STRING "Most sources per unity group")

# The precompiled headers: cmake/pch.h (named Qt classes and standard
# headers most files use) for libraries and programs, cmake/pch_test.h (the
# same plus GoogleTest) for test executables.
option(BRIVEL_PCH "Use the shared precompiled headers" ON)
if(BRIVEL_PCH)
  add_library(brivel_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(brivel_pch PUBLIC brivel_common)
  target_precompile_headers(brivel_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  set_target_properties(brivel_pch PROPERTIES AUTOMOC OFF)
endif()

function(brivel_use_pch target)
  if(BRIVEL_PCH)
    target_precompile_headers(${target} REUSE_FROM brivel_pch)
  endif()
endfunction()

function(brivel_use_test_pch target)
  if(BRIVEL_PCH AND TARGET brivel_test_pch)
    target_precompile_headers(${target} REUSE_FROM brivel_test_pch)
  endif()
endfunction()

# brivel_unity(<target> [<base folder>])
# Groups the target's sources by their first folder below <base folder> (by
# default the target's own source folder). Folders are taken whole in name
# order, as many to a group as fit in BRIVEL_UNITY_BATCH sources; a folder of
# more is split into even groups in name order. Each group compiles the
# headers and templates its sources share once, which is most of what a
# clean build costs.
function(brivel_unity target)
  if(NOT BRIVEL_UNITY)
    return()
  endif()
  set(base "${ARGV1}")
  get_target_property(target_dir ${target} SOURCE_DIR)
  if(NOT base)
    set(base "${target_dir}")
  endif()
  get_target_property(sources ${target} SOURCES)
  set(folders "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${target_dir}" OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${base}" OUTPUT_VARIABLE relative)
    if(relative MATCHES "^([^/]+)/")
      set(folder "${CMAKE_MATCH_1}")
    else()
      set(folder "_")
    endif()
    string(MAKE_C_IDENTIFIER "${folder}" folder)
    list(APPEND folders ${folder})
    list(APPEND "in_${folder}" "${path}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  set(pack "")
  set(packed 0)
  foreach(folder IN LISTS folders)
    set(members ${in_${folder}})
    list(SORT members)
    list(LENGTH members count)
    if(count GREATER BRIVEL_UNITY_BATCH)
      math(EXPR groups "(${count} + ${BRIVEL_UNITY_BATCH} - 1) / ${BRIVEL_UNITY_BATCH}")
      set(index 0)
      foreach(source IN LISTS members)
        math(EXPR group "${index} * ${groups} / ${count}")
        set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${folder}_${group}")
        math(EXPR index "${index} + 1")
      endforeach()
      continue()
    endif()
    math(EXPR with "${packed} + ${count}")
    if(NOT pack OR with GREATER BRIVEL_UNITY_BATCH)
      set(pack "${folder}")
      set(packed 0)
    endif()
    math(EXPR packed "${packed} + ${count}")
    set_property(SOURCE ${members} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${pack}_0")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A source included by a group counts as a header to g++, which then
  # warns about every test fixture in an anonymous namespace; the warning
  # only means something for real headers, which non-unity builds check.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# brivel_add_layer(<name> DIR <folder> DEPS <libs...> [EXCLUDE <sources...>])
# One static library per layer, from every source below its folder but those
# excluded (the code of modules).
function(brivel_add_layer name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    # A layer with no code yet still carries its dependencies.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE brivel_common ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC brivel_common ${ARG_DEPS})
  brivel_use_pch(${name})
  brivel_unity(${name} ${ARG_DIR})
endfunction()

# brivel_moc_if_declared(<target> <sources...>)
# Test code rarely declares a Qt object; a target whose sources declare none
# runs no moc and compiles no empty moc file. The sources are read when CMake
# configures: a test file that gains its first Q_OBJECT needs a new configure
# (cmake -S . -B build), or its link fails on the missing meta-object.
function(brivel_moc_if_declared target)
  foreach(source IN LISTS ARGN)
    file(STRINGS "${source}" declared REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include \".*moc")
    if(declared)
      return()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# brivel_add_test(<name> DIR <folder> DEPS <libs...>)
# One test executable per layer or page family. Each of its suites is one
# CTest test ("<name>.<Suite>", one process), found when CTest runs, never at
# build time (cmake/BrivelSuiteTests.cmake).
function(brivel_add_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE brivel_testsupport ${ARG_DEPS})
  brivel_use_test_pch(${name})
  brivel_unity(${name} ${ARG_DIR})
  brivel_moc_if_declared(${name} ${sources})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(BRIVEL_TEST_EXE \"$<TARGET_FILE:${name}>\")
set(BRIVEL_TEST_NAME \"${name}\")
set(BRIVEL_CMAKE \"${CMAKE_COMMAND}\")
set(BRIVEL_TEST_DIR \"${CMAKE_CURRENT_BINARY_DIR}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/BrivelSuiteTests.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Modules loaded on first use (src/Platform/PlatformModules.h): code that needs
# large libraries, kept out of the layers so the pane starts without them.
#
# brivel_add_module_code(<name> SOURCES <sources...> LIBS <libs...>)
# The module's code, compiled once: the module links it, and so may a test
# executable that tests the code directly.
function(brivel_add_module_code name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC brivel_common ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  brivel_use_pch(${name})
  brivel_unity(${name})
endfunction()

# brivel_add_module(<name> ENTRY <source> CODE <module code>)
# The loadable module <name>.so in the module folder of the build
# (BRIVEL_MODULE_OUTPUT_DIR), installed beside brivel-settings. Its calls
# into the pane's platform code are bound when it loads, to the executable
# that loads it (brivel_loads_modules).
function(brivel_add_module name)
  cmake_parse_arguments(ARG "" "ENTRY" "CODE" ${ARGN})
  add_library(${name} MODULE ${ARG_ENTRY})
  target_link_libraries(${name} PRIVATE ${ARG_CODE})
  set_target_properties(${name} PROPERTIES
    PREFIX "" AUTOMOC OFF LIBRARY_OUTPUT_DIRECTORY "${BRIVEL_MODULE_OUTPUT_DIR}")
  brivel_use_pch(${name})
  install(TARGETS ${name} LIBRARY DESTINATION "${BRIVEL_MODULE_INSTALL_DIR}")
  set_property(GLOBAL APPEND PROPERTY BRIVEL_MODULES ${name})
endfunction()

# brivel_loads_modules(<executable>)
# An executable that may load modules: it carries all of the platform layer
# (a module may call what the executable itself does not) and exports it to
# the modules (cmake/platform-exports.txt), and building it builds them.
function(brivel_loads_modules target)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_brivel_platform WHOLE_ARCHIVE)
  target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${PROJECT_SOURCE_DIR}/cmake/platform-exports.txt")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/platform-exports.txt")
  get_property(modules GLOBAL PROPERTY BRIVEL_MODULES)
  if(modules)
    add_dependencies(${target} ${modules})
  endif()
endfunction()

# moc follows every include of a header, down through Qt's headers into the
# standard library's, which it has no use for: Qt's own headers are what
# can change its output (registered types, Q_MOC_INCLUDE), and the code it
# writes is the same without the standard library, in about a third of the
# time. Every target that runs moc therefore gets it without the compiler's
# own include folders (a wrapper, cmake/moc-skip-std.sh.in);
# -DBRIVEL_MOC_SKIP_STD=OFF gives moc every folder.
option(BRIVEL_MOC_SKIP_STD "Run moc without the standard library's include folders" ON)
function(brivel_moc_skip_std)
  if(NOT BRIVEL_MOC_SKIP_STD OR NOT CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    return()
  endif()
  list(TRANSFORM CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES PREPEND "-I" OUTPUT_VARIABLE dropped)
  list(JOIN dropped "|" BRIVEL_MOC_DROPPED)
  set(wrapper "${PROJECT_BINARY_DIR}/moc-skip-std.sh")
  file(READ "${PROJECT_SOURCE_DIR}/cmake/moc-skip-std.sh.in" content)
  string(CONFIGURE "${content}" content @ONLY)
  file(GENERATE OUTPUT "${wrapper}" CONTENT "${content}"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(folders "${PROJECT_SOURCE_DIR}")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
      endif()
    endforeach()
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
  endwhile()
endfunction()
