# brivel_page_nav_keys(<target> MANIFEST <file>)
# The #include line of each page's navigation-key header, in the order of the
# page manifest (src/Framework/BVPPages.def), written to
# <build>/generated/Framework/NavKeys/PageNavKeys.inc for AllNavKeys.h; the
# preprocessor cannot make an #include from the manifest's lines. Editing the
# manifest configures again; the file is rewritten only when it changes.
function(brivel_page_nav_keys target)
  cmake_parse_arguments(ARG "" "MANIFEST" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_MANIFEST})
  file(STRINGS ${ARG_MANIFEST} pages REGEX "^BVP_PAGE\\(")
  set(content "// Written by the build from Framework/BVPPages.def: do not edit.\n")
  foreach(page IN LISTS pages)
    if(NOT page MATCHES "^BVP_PAGE\\( *[A-Za-z0-9_]+ *, *([A-Za-z0-9_]+) *,")
      message(FATAL_ERROR "${ARG_MANIFEST}: a page line without its navigation keys: ${page}")
    endif()
    string(APPEND content "#include \"Framework/NavKeys/${CMAKE_MATCH_1}.h\"\n")
  endforeach()
  set(generated ${CMAKE_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${generated}/Framework/NavKeys/PageNavKeys.inc CONTENT "${content}" @ONLY)
  target_include_directories(${target} PUBLIC ${generated})
endfunction()

# brivel_page_builds(<target> PAGES <dir>)
# Every family folder under <dir> that builds pages holds
# BVP<Family>PageBuilds.h, declaring BVP<Family>PageBuilds(). Written to
# <build>/generated/Extension/PageBuilds.inc: an #include of each, and
# BVP_FAMILY_PAGE_BUILDS, the list of those functions, for the page registry.
# A family folder added or removed configures again.
function(brivel_page_builds target)
  cmake_parse_arguments(ARG "" "PAGES" "" ${ARGN})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${ARG_PAGES} ${ARG_PAGES}/*/BVP*PageBuilds.h)
  list(SORT headers)
  set(content "// Written by the build from the family folders' page builds: do not edit.\n")
  set(functions "")
  foreach(header IN LISTS headers)
    get_filename_component(function ${header} NAME_WE)
    string(APPEND content "#include \"Pages/${header}\"\n")
    list(APPEND functions ${function})
  endforeach()
  list(JOIN functions ", " functions)
  string(APPEND content "#define BVP_FAMILY_PAGE_BUILDS ${functions}\n")
  set(generated ${CMAKE_BINARY_DIR}/generated)
  file(CONFIGURE OUTPUT ${generated}/Extension/PageBuilds.inc CONTENT "${content}" @ONLY)
  target_include_directories(${target} PRIVATE ${generated})
endfunction()
