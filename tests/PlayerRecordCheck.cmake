# A record damaged outside the game (a name that is not UTF-8, numbers out of range) is repaired at
# load and the run writes a valid report; a record that cannot be written fails a headless run.
# cmake -DTHRONG=<binary> -DSQLITE=<sqlite3 shell> -DWORK=<dir> -P PlayerRecordCheck.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(data "${WORK}/data")

execute_process(COMMAND "${THRONG}" --headless --frames 3 --data-dir "${data}" RESULT_VARIABLE code
                OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 300)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the first run failed with ${code}:\n${err}")
endif()
# Kinds as the store writes them: 1 int, 3 text. The name is "Mi", a byte no UTF-8 holds, "a".
execute_process(COMMAND "${SQLITE}" "${data}/prefs.sqlite"
                        "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES
                         ('key_playername', 3, CAST(X'4D69FF61' AS TEXT)),
                         ('key_playerlevel', 1, 2147483647),
                         ('key_wheelTime', 3, '-9223372036854775808')"
                RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 300)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cannot damage the record: ${err}")
endif()

execute_process(COMMAND "${THRONG}" --headless --matches 1 --autoplay --seed 3 --data-dir "${data}"
                        --report "${WORK}/report.json"
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 300)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the run with a damaged record exited with ${code}:\n${err}")
endif()
file(READ "${WORK}/report.json" report)
string(JSON rows LENGTH "${report}" matches 0 ranking)
set(name "")
math(EXPR last "${rows} - 1")
foreach(i RANGE ${last})
  string(JSON self GET "${report}" matches 0 ranking ${i} self)
  if(self)
    string(JSON name GET "${report}" matches 0 ranking ${i} name)
  endif()
endforeach()
if(NOT name STREQUAL "Mia")
  message(FATAL_ERROR "the player is named '${name}' in the report, not the repaired 'Mia'")
endif()
file(READ "${data}/throng.log" log)
foreach(repair "the stored player name is not a name" "stored key_playerlevel = 2147483647 is outside"
               "stored wheel time \"-9223372036854775808\" is not a number of seconds")
  string(FIND "${log}" "${repair}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log does not say '${repair}'")
  endif()
endforeach()

# A data directory that is a file: nothing can be saved, and the run says so with its exit code.
file(WRITE "${WORK}/not-a-folder" "")
execute_process(COMMAND "${THRONG}" --headless --frames 30 --data-dir "${WORK}/not-a-folder" RESULT_VARIABLE code
                OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 300)
string(FIND "${err}" "throng: the player's progress could not be saved" said)
if(code EQUAL 0 OR said EQUAL -1)
  message(FATAL_ERROR "a run that saved nothing exited with ${code}:\n${err}")
endif()
