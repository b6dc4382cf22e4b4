# --fullscreen is the settings' window mode chosen from outside: the run fills the display, and the
# next run over the same data folder opens full screen again without the flag.
# cmake -DTHRONG=<binary> -DWORK=<dir> -P WindowModeCheck.cmake

# Width x height of a PNG, from its header chunk.
function(png_size file out)
  file(READ "${file}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 w)
  string(SUBSTRING "${header}" 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out} "${w}x${h}" PARENT_SCOPE)
endfunction()

function(shot name)
  execute_process(COMMAND "${THRONG}" --data-dir "${WORK}/data" --seed 1 --ads none --frames 3 --window 540x960
                          ${ARGN} --screenshot "${WORK}/${name}.png"
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${code}): ${errors}")
  endif()
  png_size("${WORK}/${name}.png" size)
  set(${name} "${size}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
shot(windowed)
shot(flagged --fullscreen)
shot(remembered)
if(NOT windowed STREQUAL "540x960")
  message(FATAL_ERROR "a fresh record opens a window of 540x960, not ${windowed}")
endif()
if(flagged STREQUAL windowed)
  message(FATAL_ERROR "--fullscreen kept the window's ${windowed}")
endif()
if(NOT remembered STREQUAL flagged)
  message(FATAL_ERROR "the next run opened at ${remembered}, not full screen at ${flagged}")
endif()
