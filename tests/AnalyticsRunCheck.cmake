# A headless run of two matches leaves the start-up, match and exit events, with their parameters, in
# the data folder's analytics.jsonl, each reported to the host's analytics and to the app-events SDK,
# and logs no error.
# cmake -DTHRONG=<binary> -DWORK=<dir> -P AnalyticsRunCheck.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${THRONG}" --headless --matches 2 --autoplay --seed 11 --data-dir "${WORK}"
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 300)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "headless run exited with ${code}\n${err}")
endif()
# Ordinary news (events sent, ads loaded and closed) is logged below error: a normal run logs no error.
string(REGEX MATCHALL "[^\n]*\\[error\\][^\n]*" errors "${err}")
if(errors)
  string(REPLACE ";" "\n" errors "${errors}")
  message(FATAL_ERROR "a normal run logged errors:\n${errors}")
endif()
file(STRINGS "${WORK}/analytics.jsonl" lines)

# Every event as "service name key=type:value ..." in file order (CMake lists the keys sorted).
set(events "")
foreach(line IN LISTS lines)
  string(JSON service GET "${line}" service)
  string(JSON name GET "${line}" name)
  string(JSON time GET "${line}" time)
  if(NOT time MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\.[0-9][0-9][0-9]$")
    message(FATAL_ERROR "bad time in ${line}")
  endif()
  string(JSON count LENGTH "${line}" params)
  set(event "${service} ${name}")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON key MEMBER "${line}" params ${i})
      string(JSON type GET "${line}" params ${key} type)
      string(JSON value GET "${line}" params ${key} value)
      string(APPEND event " ${key}=${type}:${value}")
    endforeach()
  endif()
  list(APPEND events "${event}")
endforeach()

function(expect pattern)
  foreach(event IN LISTS events)
    if(event MATCHES "^${pattern}$")
      return()
    endif()
  endforeach()
  string(REPLACE ";" "\n" all "${events}")
  message(FATAL_ERROR "no event matches '${pattern}' in:\n${all}")
endfunction()

foreach(service firebase appevents)
  expect("${service} game_open open_time=int:([0-9]|1[0-9]|2[0-3]) time_period=string:(ear|mor|mid|aft|nig)")
  expect("${service} pro_once_life once_time=int:0")
  expect("${service} game_play if_range=int:0 if_speed=int:0 play_num=int:1")
  expect("${service} game_play if_range=int:0 if_speed=int:0 play_num=int:2")
endforeach()
expect("appevents app_activate")
# The run ends as a phone's app goes to the background: two matches (a death ends one early, and
# the wheel between them changes the draws) and the screens around them, over two minutes in front.
list(GET events -1 last_event)
# How long two matches last depends on how they go (a death ends one early); the stay is counted in
# whole seconds of the run and is never empty.
if(NOT last_event MATCHES "^firebase game_exit life_day=int:0 player_coins=int:[0-9]+ stay_time=int:[1-9][0-9]*$")
  message(FATAL_ERROR "the run does not end with its exit event: ${last_event}")
endif()

# Start-up comes first: the open event, then the day's bookkeeping, then the first match.
list(FIND events "firebase game_play if_range=int:0 if_speed=int:0 play_num=int:1" play)
foreach(first "firebase game_open" "firebase pro_once_life")
  set(found -1)
  list(LENGTH events n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    list(GET events ${i} event)
    if(found EQUAL -1 AND event MATCHES "^${first}")
      set(found ${i})
    endif()
  endforeach()
  if(found EQUAL -1 OR found GREATER play)
    message(FATAL_ERROR "'${first}' does not come before the first match")
  endif()
endforeach()
