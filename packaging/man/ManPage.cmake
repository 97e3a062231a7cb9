# Writes a manual page from a program's own --help and --version with
# help2man, so the page says what the program says. For a program with
# commands (listed under "commands:" by its --help), each command's --help
# becomes a subsection of COMMANDS, so a new command or option is never missed.
#
#   cmake -DHELP2MAN=... -DPROGRAM=... -DNAME="one line" -DINCLUDE=page.h2m
#         [-DCOMMANDS_FROM_HELP=ON] -DOUTPUT=page.1 -P ManPage.cmake

foreach(required HELP2MAN PROGRAM NAME INCLUDE OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "ManPage.cmake: ${required} is not set")
  endif()
endforeach()

# Verbatim help text as roff: backslashes and hyphens escaped, no line read
# as a request or as an include file's section or pattern.
function(roff_verbatim text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'/[])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The page is in English whatever the locale of the build.
set(ENV{LC_ALL} C.UTF-8)
unset(ENV{LANGUAGE})

get_filename_component(program_name "${PROGRAM}" NAME)
set(include_text "")
if(COMMANDS_FROM_HELP)
  # The commands are the lines "  name  summary" under "commands:" of --help.
  execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  string(REGEX MATCH "\ncommands:\n(  [^\n]*\n)+" listing "${help}")
  string(REGEX MATCHALL "\n  [a-z][a-z-]* " commands "${listing}")
  if(NOT status EQUAL 0 OR NOT commands)
    message(FATAL_ERROR "${program_name} --help lists no commands")
  endif()
  string(APPEND include_text "[COMMANDS]\n")
  foreach(command IN LISTS commands)
    string(STRIP "${command}" command)
    execute_process(COMMAND "${PROGRAM}" ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${program_name} ${command} --help failed: ${status}")
    endif()
    roff_verbatim("${help}" help)
    string(APPEND include_text ".SS \"${program_name} ${command}\"\n.nf\n${help}.fi\n")
  endforeach()
endif()
file(READ "${INCLUDE}" static_text)
# The page's own sections come after COMMANDS.
string(FIND "${static_text}" "\n[" first_section)
if(first_section GREATER_EQUAL 0)
  string(SUBSTRING "${static_text}" ${first_section} -1 static_text)
endif()
string(APPEND include_text "\n${static_text}")
set(generated "${OUTPUT}.h2m")
file(WRITE "${generated}" "${include_text}")

execute_process(COMMAND "${HELP2MAN}" --no-info --no-discard-stderr --section=1
                        "--name=${NAME}" "--include=${generated}" "--output=${OUTPUT}" "${PROGRAM}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "help2man failed for ${program_name}: ${status}")
endif()
