# Runs a generator of committed files afresh and compares each file it writes
# byte for byte with the committed one, so the pictures in the repository
# never drift from their source. Run with cmake -P and GENERATOR (the
# program), FILES (the comma-separated names of the files it writes),
# EXPECTED_DIR (where
# they are committed) and OUTPUT_DIR (a scratch folder).

foreach(variable GENERATOR FILES EXPECTED_DIR OUTPUT_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()
string(REPLACE "," ";" expectedFiles "${FILES}")
list(SORT expectedFiles)
get_filename_component(generatorName "${GENERATOR}" NAME)

# A stale file from an earlier run must not stand in for one not written.
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
# EMULATOR, when given, runs a generator built for another system (Wine).
execute_process(COMMAND ${EMULATOR} "${GENERATOR}" "${OUTPUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${generatorName} failed: ${result}")
endif()

# The generator writes nothing but its files; next to the committed ones other
# files may live, but none of the generated kinds.
function(check_listing dir)
    set(patterns)
    foreach(file IN LISTS expectedFiles)
        get_filename_component(extension "${file}" LAST_EXT)
        list(APPEND patterns "${dir}/*${extension}")
    endforeach()
    list(REMOVE_DUPLICATES patterns)
    file(GLOB present RELATIVE "${dir}" ${patterns})
    set(missing ${expectedFiles})
    set(unexpected ${present})
    if(present)
        list(REMOVE_ITEM missing ${present})
    endif()
    list(REMOVE_ITEM unexpected ${expectedFiles})
    if(missing OR unexpected)
        message(FATAL_ERROR "${dir}: missing [${missing}], unexpected [${unexpected}]")
    endif()
endfunction()
check_listing("${OUTPUT_DIR}")
check_listing("${EXPECTED_DIR}")

set(differing)
foreach(file IN LISTS expectedFiles)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT_DIR}/${file}" "${EXPECTED_DIR}/${file}"
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND differing "${file}")
    endif()
endforeach()

if(differing)
    message(FATAL_ERROR "${generatorName} draws these differently from the committed files: ${differing}")
endif()
list(LENGTH expectedFiles count)
message(STATUS "All ${count} files of ${generatorName} match the committed ones")
