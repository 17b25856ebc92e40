# Makes the manual page prismonth-cli(1) from the tool's own help, so that the two cannot part:
#
#     cmake -DCLI=prismonth-cli -DHELP2MAN=help2man -DGZIP=gzip -DEXTRA=prismonth-cli.h2m
#           -DOUTPUT=prismonth-cli.1.gz -P man_page.cmake
#
# help2man writes the page from `--help` and `--version`; its include file gets, besides EXTRA
# (what the help has no room for), a COMMANDS section from each command's own `--help`, and the
# examples and the exit status of the help's closing lines, laid out as a page wants them.

foreach(variable CLI HELP2MAN GZIP EXTRA OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "man_page.cmake needs -D${variable}=...")
    endif()
endforeach()

function(help_of variable)
    execute_process(COMMAND "${CLI}" ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${CLI} ${ARGN} --help failed (${result})")
    endif()
    # Semicolons would split CMake's lists: they travel as a mark of their own until written.
    string(REPLACE ";" "@semicolon@" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff takes it: backslashes kept, minus signs as minus signs, and no line that starts
# with a control character.
function(roff variable text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    string(REPLACE "@semicolon@" ";" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The lines of the block that follows the line `heading` in text, up to the next empty line.
function(block_after variable text heading)
    string(REPLACE "\n" ";" lines "${text}")
    set(inside FALSE)
    set(block "")
    foreach(line IN LISTS lines)
        if(inside)
            if(line STREQUAL "")
                break()
            endif()
            list(APPEND block "${line}")
        elseif(line STREQUAL heading)
            set(inside TRUE)
        endif()
    endforeach()
    set(${variable} "${block}" PARENT_SCOPE)
endfunction()

# An entry's name as a page shows it: "-o, --output FILE", "MODULE", "--backup[=SUFFIX]".
function(entry_name variable name)
    string(REPLACE "," ", " name "${name}")
    roff(name "${name}")
    set(${variable} "${name}" PARENT_SCOPE)
endfunction()

# The entries of a block of the help as .TP paragraphs: the name from column 3, its text after
# two spaces or more, or on the lines below when the name is too long to leave room for it.
function(entries variable block)
    set(page "")
    foreach(line IN LISTS block)
        if(line MATCHES "^  ([^ ].*[^ ]|[^ ])  +([^ ].*)$")
            set(text "${CMAKE_MATCH_2}")
            entry_name(name "${CMAKE_MATCH_1}")
            roff(text "${text}")
            string(APPEND page ".TP\n\\fB${name}\\fR\n${text}\n")
        elseif(line MATCHES "^  ([^ ].*)$")
            entry_name(name "${CMAKE_MATCH_1}")
            string(APPEND page ".TP\n\\fB${name}\\fR\n")
        elseif(line MATCHES "^ +([^ ].*)$")  # more of the text, which roff fills in
            roff(text "${CMAKE_MATCH_1}")
            string(APPEND page "${text}\n")
        endif()
    endforeach()
    set(${variable} "${page}" PARENT_SCOPE)
endfunction()

help_of(help)
block_after(commands "${help}" "Subcommands:")
if(NOT commands)
    message(FATAL_ERROR "${CLI} --help lists no commands")
endif()

set(include "[COMMANDS]\n")
foreach(line IN LISTS commands)
    if(NOT line MATCHES "^  ([a-z]+) ")
        continue()
    endif()
    set(command ${CMAKE_MATCH_1})
    help_of(command_help ${command})
    string(REGEX MATCH "^[^\n]*" summary "${command_help}")
    string(REGEX MATCH "\nUsage: [^\n]*" usage "${command_help}")
    string(REGEX REPLACE "^\nUsage: [^ ]+ [^ ]+ ?" "" usage "${usage}")
    roff(summary "${summary}")
    roff(usage "${usage}")
    string(APPEND include ".SS \"${command}\"\n\\fBprismonth\\-cli ${command}\\fR ${usage}\n.br\n${summary}.\n")
    foreach(heading "Positionals:" "Options:")
        block_after(block "${command_help}" "${heading}")
        entries(page "${block}")
        string(APPEND include "${page}")
    endforeach()
endforeach()

file(READ "${EXTRA}" extra)
string(FIND "${extra}" "\n[" first_section)  # what comes before it is a note to the reader
string(SUBSTRING "${extra}" ${first_section} -1 extra)
string(APPEND include "${extra}")

block_after(examples "${help}" "Examples:")
if(examples)
    string(APPEND include "[=EXAMPLES]\n.nf\n")
    foreach(line IN LISTS examples)
        string(STRIP "${line}" line)
        roff(line "${line}")
        string(APPEND include "${line}\n")
    endforeach()
    string(APPEND include ".fi\n")
endif()

if(help MATCHES "\nExit status: ([^\n]*)")
    roff(status "${CMAKE_MATCH_1}")
    string(APPEND include "[EXIT STATUS]\n${status}\n")
endif()

get_filename_component(folder "${OUTPUT}" DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" page "${OUTPUT}")
file(WRITE "${page}.h2m" "${include}")
execute_process(
    COMMAND "${HELP2MAN}" --no-info --section=1 --include=${page}.h2m
            "--name=show and change the month colours of a vshmain.prx module" --output=${page} "${CLI}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "help2man failed (${result})")
endif()
# -n: no name or time stamp in the archive, so that the same page makes the same file.
execute_process(COMMAND "${GZIP}" -9nf "${page}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed (${result})")
endif()
