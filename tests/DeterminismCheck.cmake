# Two headless runs with one seed must report the same matches, and hash the same match state
# every second; only the measured costs may differ.
# cmake -DTHRONG=<binary> -DWORK=<dir> -P DeterminismCheck.cmake
foreach(run 1 2)
  file(REMOVE_RECURSE "${WORK}/data${run}")
  execute_process(COMMAND "${THRONG}" --headless --matches 1 --autoplay --seed 4243 --report "${WORK}/report${run}.json"
                          --record "${WORK}/run${run}.rec"
                          --data-dir "${WORK}/data${run}"
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET TIMEOUT 300)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "headless run ${run} exited with ${code}")
  endif()
  file(READ "${WORK}/report${run}.json" text)
  string(REGEX REPLACE "\"sim_ms_per_frame\":{[^}]*}" "" text "${text}")
  string(REGEX REPLACE ",\"rss_mb\":[0-9.]+" "" text "${text}")
  string(REGEX REPLACE ",\"peak_rss_mb\":[0-9.]+" "" text "${text}")
  set(report${run} "${text}")
  file(STRINGS "${WORK}/run${run}.rec" hashes${run} REGEX "^h ")
endforeach()
if(NOT report1 STREQUAL report2)
  message(FATAL_ERROR "two runs with one seed differ:\n${report1}\n${report2}")
endif()
if(NOT hashes1 STREQUAL hashes2)
  message(FATAL_ERROR "two runs with one seed hash different states:\n${hashes1}\n${hashes2}")
endif()
list(LENGTH hashes1 seconds)
if(seconds LESS 100)
  message(FATAL_ERROR "a whole match should hash over 100 seconds, not ${seconds}")
endif()
string(FIND "${report1}" "\"ranking\"" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the report holds no match: ${report1}")
endif()
