# A recorded run replays to the same state every second; a changed input or hash is found at its
# second; a cut or damaged file, one without its hashes, or another build's or format's, is
# refused with a clear message.
# cmake -DTHRONG=<binary> -DWORK=<dir> [-DWINDOW=ON] -P ReplayCheck.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Every run starts from a fresh player record, as the recording did: between matches the screens
# answer the record (a check-in already taken today, a wheel spin not yet due).
function(run expect_code expect_text)
  file(REMOVE_RECURSE "${WORK}/data")
  execute_process(COMMAND "${THRONG}" ${ARGN} --data-dir "${WORK}/data" RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(expect_code STREQUAL "0" AND NOT code EQUAL 0)
    message(FATAL_ERROR "throng ${ARGN} exited with ${code}:\n${err}")
  elseif(NOT expect_code STREQUAL "0" AND code EQUAL 0)
    message(FATAL_ERROR "throng ${ARGN} should have failed:\n${out}")
  endif()
  string(FIND "${out}${err}" "${expect_text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "throng ${ARGN} did not say \"${expect_text}\":\n${out}\n${err}")
  endif()
endfunction()

if(WINDOW)
  # A windowed run (its frame times vary with the machine) replays headless to the same states.
  run(0 "" --frames 150 --autoplay --seed 3 --window 270x480 --mute --record "${WORK}/window.rec")
  # How much game time 150 windowed frames cover depends on the machine; the frames are what is fixed.
  run(0 "s, 150 frames)" --headless --replay "${WORK}/window.rec")
  return()
endif()

# A recording that cannot be written ends the run at once with exit 1; the world set up before it is
# torn down in order on the way out (a crash at exit would give a signal instead of the code).
execute_process(COMMAND "${THRONG}" --headless --frames 30 --record "${WORK}/no-such-folder/run.rec"
                        --data-dir "${WORK}/data" RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 300)
if(NOT code STREQUAL "1" OR NOT err MATCHES "cannot write the recording [^\n]*no-such-folder/run.rec")
  message(FATAL_ERROR "an unwritable recording should exit 1 with the reason, got '${code}':\n${err}")
endif()

# Long enough for the match to be under way after the check-in and the wheel on the home screen.
run(0 "" --headless --frames 600 --seed 7 --record "${WORK}/idle.rec")
run(0 "the replay matches the recording (20 s, 600 frames)" --headless --replay "${WORK}/idle.rec")
file(READ "${WORK}/idle.rec" idle)

# The player holds the up key from frame 540 (second 18): the leader walks off, the states part.
string(REPLACE "\nf 540 " "\ne 540 key 0 1\nf 540 " pressed "${idle}")
file(WRITE "${WORK}/pressed.rec" "${pressed}")
run(1 "replay differs from the recording at second 18" --headless --replay "${WORK}/pressed.rec")

# The calendar's "Get" (the second tap of the run) taken out: the match plays the same, but the
# check-in's gold is never paid, and the player's record in the hash shows it the second it is due.
string(REGEX MATCHALL "\ne [0-9]+ down [^\n]+\nf [^\n]+\ne [0-9]+ up [^\n]+" taps "${idle}")
list(GET taps 1 checkIn)
string(REGEX MATCH "\ne ([0-9]+) up" ignored "${checkIn}")
math(EXPR checkInSecond "${CMAKE_MATCH_1} / 30 + 1")
string(REGEX MATCH "\nf [^\n]+" frameBetween "${checkIn}")  # the frame stays; only the tap goes
string(REPLACE "${checkIn}" "${frameBetween}" unchecked "${idle}")
file(WRITE "${WORK}/unchecked.rec" "${unchecked}")
run(1 "replay differs from the recording at second ${checkInSecond}\n" --headless --replay "${WORK}/unchecked.rec")

# Every hash line taken out: nothing would be checked, so the file is refused as damaged.
string(REGEX REPLACE "\nh [0-9]+ [0-9a-f]+" "" unhashed "${idle}")
file(WRITE "${WORK}/unhashed.rec" "${unhashed}")
run(1 "the recording is damaged: it is missing the state hashes of seconds 1 to 20" --headless
    --replay "${WORK}/unhashed.rec")

string(REGEX REPLACE "\nh 5 [0-9a-f]+\n" "\nh 5 0123456789abcdef\n" rehashed "${idle}")
file(WRITE "${WORK}/rehashed.rec" "${rehashed}")
run(1 "replay differs from the recording at second 5" --headless --replay "${WORK}/rehashed.rec")

string(SUBSTRING "${idle}" 0 2000 cut)
string(FIND "${cut}" "\n" lastLine REVERSE)
string(SUBSTRING "${cut}" 0 ${lastLine} cut)
file(WRITE "${WORK}/cut.rec" "${cut}")
run(1 "is cut short" --headless --replay "${WORK}/cut.rec")

string(REPLACE "\nf 120 " "\nf 120 x" damaged "${idle}")
file(WRITE "${WORK}/damaged.rec" "${damaged}")
run(1 "is damaged at line" --headless --replay "${WORK}/damaged.rec")

string(REGEX REPLACE "\nversion [^\n]+\n" "\nversion 0.0.0-other\n" other "${idle}")
file(WRITE "${WORK}/other.rec" "${other}")
run(1 "which cannot replay it" --headless --replay "${WORK}/other.rec")

# A recording of the format before the player's record was hashed is refused by its format.
string(REGEX REPLACE "^throng-recording [0-9]+\n" "throng-recording 1\n" older "${idle}")
file(WRITE "${WORK}/older.rec" "${older}")
run(1 "is of format 1; this build replays format 2 only, which cannot replay it" --headless
    --replay "${WORK}/older.rec")
