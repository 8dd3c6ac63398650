# brivel_page_nav_keys(<target> MANIFEST <file> PAGES <dir> SOURCES <var>
#                      UNITY_WITH <source>)
# Each page's navigation keys live in its family folder,
# <dir>/<family>/<navKeys>.h/.cpp (the manifest's navKeys and family columns,
# src/Framework/BVPPages.def), but search and the panel read them in the layer
# of <target>, which may not link the pages: they are compiled into <target>,
# in the unity group of <source> (one of <target>'s, which they build on:
# small files, cheaper in one unit than each group paying for the
# precompiled header), and named in <var> for the pages' layer to leave out.
# Writes the #include line of each header, in the manifest's order,
# to <build>/generated/Framework/NavKeys/PageNavKeys.inc for AllNavKeys.h; the
# preprocessor cannot make an #include from the manifest's lines. Editing the
# manifest configures again; the file is rewritten only when it changes.
function(brivel_page_nav_keys target)
  cmake_parse_arguments(ARG "" "MANIFEST;PAGES;SOURCES;UNITY_WITH" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_MANIFEST})
  file(STRINGS ${ARG_MANIFEST} pages REGEX "^BVP_PAGE\\(")
  set(content "// Written by the build from Framework/BVPPages.def: do not edit.\n")
  set(sources "")
  set(units "")
  foreach(page IN LISTS pages)
    # The family is the third column from the end; the icon column before it
    # may hold commas of its own.
    if(NOT page MATCHES "^BVP_PAGE\\( *[A-Za-z0-9_]+ *, *([A-Za-z0-9_]+) *,.*, *\"([A-Za-z0-9_]+)\" *, *\"[^\"]*\" *, *\"[^\"]*\" *\\) *$")
      message(FATAL_ERROR "${ARG_MANIFEST}: a page line without its navigation keys or family: ${page}")
    endif()
    set(keys "${CMAKE_MATCH_2}/${CMAKE_MATCH_1}")
    foreach(file IN ITEMS ${ARG_PAGES}/${keys}.h ${ARG_PAGES}/${keys}.cpp)
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "${ARG_MANIFEST}: ${file}, named by a page line, is missing")
      endif()
    endforeach()
    string(APPEND content "#include \"Pages/${keys}.h\"\n")
    list(APPEND sources ${ARG_PAGES}/${keys}.h ${ARG_PAGES}/${keys}.cpp)
    list(APPEND units ${ARG_PAGES}/${keys}.cpp)
  endforeach()
  set(generated ${CMAKE_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${generated}/Framework/NavKeys/PageNavKeys.inc CONTENT "${content}" @ONLY)
  target_include_directories(${target} PUBLIC ${generated})
  target_sources(${target} PRIVATE ${sources})
  get_property(group SOURCE ${ARG_UNITY_WITH} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP)
  if(group)
    set_property(SOURCE ${units} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${group})
  endif()
  set(${ARG_SOURCES} ${sources} PARENT_SCOPE)
endfunction()

# brivel_page_builds(<target> PAGES <dir>)
# Every family folder under <dir> that builds pages holds
# BVP<Family>PageBuilds.h, declaring BVP<Family>PageBuilds(). Written to
# <build>/generated/Extension/PageBuilds.inc: an #include of each, and
# BVP_FAMILY_PAGE_BUILDS, the list of those functions, each with its family
# folder ({"Zoom", &BVPZoomPageBuilds}), for the page registry.
# A family folder added or removed configures again.
function(brivel_page_builds target)
  cmake_parse_arguments(ARG "" "PAGES" "" ${ARGN})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${ARG_PAGES} ${ARG_PAGES}/*/BVP*PageBuilds.h)
  list(SORT headers)
  set(content "// Written by the build from the family folders' page builds: do not edit.\n")
  set(functions "")
  foreach(header IN LISTS headers)
    get_filename_component(function ${header} NAME_WE)
    get_filename_component(family ${header} DIRECTORY)
    string(APPEND content "#include \"Pages/${header}\"\n")
    list(APPEND functions "{\"${family}\", &${function}}")
  endforeach()
  list(JOIN functions ", " functions)
  string(APPEND content "#define BVP_FAMILY_PAGE_BUILDS ${functions}\n")
  set(generated ${CMAKE_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${generated}/Extension/PageBuilds.inc CONTENT "${content}" @ONLY)
  target_include_directories(${target} PRIVATE ${generated})
endfunction()
