# A run whose data leave the game unable to go on must end within seconds, with exit code 1 and one
# line on standard error that names the file and the member at fault (not spin for ever); a run
# whose screens stop offering anything to press says which screen. With -DWINDOW=ON the interface
# cases run in a window, which shows the reason and ends with its frames.
# cmake -DTHRONG=<binary> -DASSETS=<source assets> -DWORK=<dir> [-DWINDOW=ON] -P StartFailureCheck.cmake

# A window paces itself to 30 frames a second, so each frame moves the game clock by 1/30 s or more
# (a slow machine's frames cover more); frames then bound the game time: start-up and home screen;
# the pilot spins the wheel after the calendar, and goes through the shop before its first match.
set(window_frames 150)
set(window_frames_empty_TablePanel 300)
set(window_frames_empty_GamePanel 600)
# s; only a guard against a hang: the broken end screen needs a whole match first, which a
# sanitizer build on a busy two-core machine may take a minute or more to play
set(limit_seconds 300)
# A seed whose autopilot lives to the end of its match: a player caught mid-match restarts from the
# death screen, and the end panel's cases would never open that panel.
set(seed 2)

function(damaged_run name expected)
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(COPY "${ASSETS}/" DESTINATION "${root}/assets")
  file(MAKE_DIRECTORY "${root}/data/Config/Json")
  cmake_language(CALL damage_${name} "${root}")
  if(WINDOW)
    set(frames ${window_frames})
    if(DEFINED window_frames_${name})
      set(frames ${window_frames_${name}})
    endif()
    set(mode --frames ${frames} --window 270x480 --mute)
  else()
    set(mode --headless --matches 1)
  endif()
  string(TIMESTAMP started "%s")
  execute_process(COMMAND "${THRONG}" ${mode} --autoplay --seed ${seed} --assets "${root}/assets" --data-dir "${root}/data"
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT ${limit_seconds})
  string(TIMESTAMP ended "%s")
  math(EXPR took "${ended} - ${started}")
  if(NOT code STREQUAL "1")
    message(SEND_ERROR "${name}: expected exit code 1 within ${limit_seconds} s, got '${code}' after ${took} s\n${err}")
    return()
  endif()
  # Reasons quote parser messages, whose semicolons would split a CMake list.
  string(REPLACE ";" "," err "${err}")
  string(REGEX MATCHALL "throng: the game cannot go on: [^\n]*" lines "${err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(SEND_ERROR "${name}: expected one 'cannot go on' line, got ${count}:\n${err}")
    return()
  endif()
  if(WINDOW AND err MATCHES "FailureNotice")
    message(SEND_ERROR "${name}: the window could not show the reason:\n${err}")
  endif()
  foreach(piece IN LISTS expected)
    string(FIND "${lines}" "${piece}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: the message does not say '${piece}': ${lines}")
    endif()
  endforeach()
endfunction()

function(damage_empty_arena root)
  file(WRITE "${root}/assets/arena/arena.json" "")
endfunction()
function(damage_broken_game root)
  file(WRITE "${root}/assets/scenes/Game.json" "{\"gameConfig\": {\"robotNum\": ")
endfunction()
function(damage_empty_game root)
  file(WRITE "${root}/assets/scenes/Game.json" "")
endfunction()
function(damage_few_spawns root)
  file(READ "${root}/assets/arena/arena.json" text)
  string(JSON text SET "${text}" robots "[{\"position\": [0, 0, 5]}, {\"position\": [5, 0, 0]}]")
  file(WRITE "${root}/assets/arena/arena.json" "${text}")
endfunction()
function(damage_short_skins root)
  file(WRITE "${root}/data/Config/Json/SkinConfig.json"
       "{\"dataMaps\": [{\"unlock\": 1, \"resid\": 1, \"use\": 1}, {\"unlock\": 1, \"resid\": 2, \"use\": 1}]}")
endfunction()
function(damage_unknown_player root)
  file(READ "${root}/assets/scenes/Game.json" text)
  string(JSON text SET "${text}" gameConfig playerResID 999)
  file(WRITE "${root}/assets/scenes/Game.json" "${text}")
endfunction()
function(damage_negative_relive root)
  file(READ "${root}/assets/scenes/Game.json" text)
  string(JSON text SET "${text}" gameConfig robotReliveTime -6)
  file(WRITE "${root}/assets/scenes/Game.json" "${text}")
endfunction()
function(damage_negative_wheel root)
  file(READ "${root}/assets/scenes/Game.json" text)
  string(JSON text SET "${text}" gameConfig awardWheelTime "[2, -10, 90]")
  file(WRITE "${root}/assets/scenes/Game.json" "${text}")
endfunction()
function(damage_empty_sprites root)
  file(WRITE "${root}/assets/ui/sprites.json" "")
endfunction()
foreach(panel HomePanel LoadingPanel GamePanel EndPanel TablePanel)
  cmake_language(EVAL CODE "
    function(damage_empty_${panel} root)
      file(WRITE \"\${root}/assets/ui/Prefab/${panel}.json\" \"\")
    endfunction()")
endforeach()
# A misspelt member on one node of an otherwise sound template.
function(damage_misspelt_home root)
  file(READ "${root}/assets/ui/Prefab/HomePanel.json" text)
  string(REPLACE "\"name\": \"Play\"" "\"name\": \"Play\", \"activ\": true" text "${text}")
  file(WRITE "${root}/assets/ui/Prefab/HomePanel.json" "${text}")
endfunction()
# The home screen builds, but Play is hidden: nothing leads on to a match.
function(damage_hidden_play root)
  file(READ "${root}/assets/ui/Prefab/HomePanel.json" text)
  string(REPLACE "\"name\": \"Play\"" "\"name\": \"Play\", \"active\": false" text "${text}")
  file(WRITE "${root}/assets/ui/Prefab/HomePanel.json" "${text}")
endfunction()

set(interface_cases
    "negative_relive\;Game.json\;gameConfig.robotReliveTime"
    "empty_sprites\;ui/sprites.json\;sprites"
    "empty_LoadingPanel\;Prefab/LoadingPanel.json"
    "empty_HomePanel\;Prefab/HomePanel.json"
    "misspelt_home\;Prefab/HomePanel.json\;Play\;activ"
    "empty_TablePanel\;Prefab/TablePanel.json"
    "empty_GamePanel\;Prefab/GamePanel.json")
if(WINDOW)
  foreach(c IN LISTS interface_cases)
    list(POP_FRONT c name)
    damaged_run(${name} "${c}")
  endforeach()
  return()
endif()

damaged_run(empty_arena "arena.json;robotWander")
damaged_run(broken_game "Game.json;gameConfig.resCfg")
damaged_run(empty_game "Game.json;gameConfig.resCfg")
damaged_run(few_spawns "arena.json;robots: 2 spawn points for 8 robots")
damaged_run(short_skins "data/Config/Json/SkinConfig.json;dataMaps: 2 skins")
damaged_run(unknown_player "Game.json;gameConfig.playerResID 999")
damaged_run(negative_wheel "Game.json;gameConfig.awardWheelTime")
foreach(c IN LISTS interface_cases)
  list(POP_FRONT c name)
  damaged_run(${name} "${c}")
endforeach()
damaged_run(empty_EndPanel "Prefab/EndPanel.json")
damaged_run(hidden_play "the screens stopped at HomePanel")
