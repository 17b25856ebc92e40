# Run by CTest when it reads the tests (see test_suites.cmake): lists the suites of one test
# program, when the list is missing or older than the program or the settings, and adds a test
# for each. Set by the caller: program, prefix, emulator, serial_suites, windowless,
# working_directory, list_file, settings_file.

if(NOT EXISTS "${list_file}" OR "${program}" IS_NEWER_THAN "${list_file}"
   OR "${settings_file}" IS_NEWER_THAN "${list_file}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${list_file}")
    execute_process(COMMAND ${emulator} "${program}" --gtest_list_tests
                    WORKING_DIRECTORY "${working_directory}"
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
    set(content "")
    if(NOT result EQUAL 0)
        # A failing test of its own, so that a program that cannot even list itself is not
        # missed; nothing is kept, so that the next run tries again.
        string(REPLACE "\n" " " errors "${errors}")
        file(REMOVE "${list_file}")
        set(list_file "${list_file}.failed")
        string(APPEND content "add_test([==[${prefix}NOT_LISTED]==] \"${CMAKE_COMMAND}\" -E false)\n")
        message(WARNING "listing the tests of ${program} failed (${result}): ${errors}")
    else()
        # No carriage returns, and no brackets, which would keep a list from splitting at ";".
        string(REPLACE "\r" "" listing "${listing}")
        string(REPLACE "[" "(" listing "${listing}")
        string(REPLACE "]" ")" listing "${listing}")
        string(REPLACE "\n" ";" lines "${listing}")
        foreach(line IN LISTS lines)
            # A suite's line starts in the first column and ends with a dot, perhaps followed by a
            # comment on its type parameter; the cases below it are indented.
            if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
                set(suite "${CMAKE_MATCH_1}")
                set(name "${prefix}${suite}")
                string(APPEND content "add_test([==[${name}]==] ${emulator} [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n")
                string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_directory}]==])\n")
                string(REGEX REPLACE "^.*/" "" own_name "${suite}")
                list(FIND serial_suites "${suite}" full_name_at)
                list(FIND serial_suites "${own_name}" own_name_at)
                if(full_name_at GREATER -1 OR own_name_at GREATER -1)
                    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES RUN_SERIAL TRUE)\n")
                elseif(NOT windowless)
                    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES RESOURCE_LOCK desktop)\n")
                endif()
            endif()
        endforeach()
    endif()
    file(WRITE "${list_file}" "${content}")
endif()
include("${list_file}")
