# Run by CTest before it runs the tests (through a test include file): lists
# the suites of one test executable and adds each suite as one test,
# "<executable>.<Suite>", run in one process. The case that fails is named in
# the test's output. Suites whose cases are all disabled are left out.
#
# Set by the include file: BRIVEL_TEST_EXE, BRIVEL_TEST_NAME, BRIVEL_CMAKE,
# BRIVEL_TEST_DIR.

if(NOT EXISTS "${BRIVEL_TEST_EXE}")
  add_test("${BRIVEL_TEST_NAME}_NOT_BUILT" "${BRIVEL_TEST_NAME}_NOT_BUILT")
  return()
endif()

execute_process(
  COMMAND "${BRIVEL_CMAKE}" -E env QT_QPA_PLATFORM=offscreen BRIVEL_TEST=1
          "${BRIVEL_TEST_EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE listed
  TIMEOUT 60)
if(NOT listed EQUAL 0)
  message(WARNING "${BRIVEL_TEST_NAME}: cannot list its tests (${listed}):\n${listing_errors}")
  add_test("${BRIVEL_TEST_NAME}_NOT_LISTED" "${BRIVEL_TEST_NAME}_NOT_LISTED")
  return()
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    # A suite counts once one of its cases runs by default.
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND suites "${suite}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)

# The long suites (forced sweeps build a page once per key; the search reach
# reveals every key on several machines; the sweeps over every page and sheet
# build each of them at least once; the settings program runs as a process)
# start first, so a run with no timings of its own yet does not end on one of
# them alone.
set(long_suites "ForcedSweep|SearchKeyReach|OfEveryPage|HostProcess")
foreach(suite IN LISTS suites)
  set(test "${BRIVEL_TEST_NAME}.${suite}")
  add_test("${test}" "${BRIVEL_TEST_EXE}" "--gtest_filter=${suite}.*" "--gtest_brief=1")
  set_tests_properties("${test}" PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRIVEL_TEST=1"
    WORKING_DIRECTORY "${BRIVEL_TEST_DIR}"
    TIMEOUT 900)
  if(suite MATCHES "${long_suites}")
    set_tests_properties("${test}" PROPERTIES COST 100)
  endif()
endforeach()
