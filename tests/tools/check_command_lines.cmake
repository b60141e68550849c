# Every program's command line follows one convention: --version prints "PROGRAM VERSION" and
# --help the usage, both on standard output with exit 0; an unknown option or a bad value prints
# one line on standard error and exits 2.
#   cmake -DBIN=DIR -DVERSION=X.Y.Z -DTOOLS=zentrova,zentrova-script,... -P check_command_lines.cmake

# A bad value for each program (words separated by |).
set(bad_zentrova "--script|--seed|x")
set(bad_zentrova-script "--seed|x")
set(bad_zentrova-solve "--script|3")
set(bad_zentrova-soak "--planets|0")
set(bad_zentrova-monkey "--minutes|soon")
set(bad_zentrova-bench "--web")
set(bad_zentrova-contact-sheet "--screen|wide")
set(bad_zentrova-mix "record|--wav|x.wav|--seed|x")

set(failures)
# expect(PROGRAM ARGS EXIT STREAM REGEX): ARGS words separated by |.
function(expect tool args exit stream regex)
  string(REPLACE "|" ";" words "${args}")
  execute_process(COMMAND ${BIN}/${tool} ${words} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 20)
  if(stream STREQUAL "stdout")
    set(text "${out}")
  else()
    set(text "${err}")
  endif()
  if(NOT status STREQUAL "${exit}" OR NOT text MATCHES "${regex}")
    string(REPLACE "|" " " shown "${args}")
    list(APPEND failures "${tool} ${shown}: exit ${status} (want ${exit}), ${stream}: '${text}' (want ${regex})")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

string(REPLACE "," ";" tools "${TOOLS}")
string(REPLACE "." "\\." version "${VERSION}")
foreach(tool ${tools})
  expect(${tool} "--version" 0 stdout "^${tool} ${version}\n$")
  expect(${tool} "--help" 0 stdout "^usage: ${tool}.*--version")
  expect(${tool} "--no-such-option" 2 stderr "^${tool}: unknown option '--no-such-option'[^\n]*\n$")
  expect(${tool} "${bad_${tool}}" 2 stderr "^${tool}[^\n]*: [^\n]+\n$")
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "command lines off the convention:\n  ${text}")
endif()
