# Draws all card pictures afresh with cardart and compares each file byte for
# byte with the committed one, so the artwork in the repository never drifts
# from its source. Run with cmake -P and CARDART, EXPECTED_DIR and OUTPUT_DIR.

foreach(variable CARDART EXPECTED_DIR OUTPUT_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

set(names)
foreach(i RANGE 0 53)
    list(APPEND names "F${i}")
endforeach()
foreach(i RANGE 0 4)
    list(APPEND names "T${i}")
endforeach()
foreach(i RANGE 0 10)
    list(APPEND names "B${i}")
endforeach()
list(APPEND names MASK)
list(TRANSFORM names APPEND ".bmp" OUTPUT_VARIABLE expectedFiles)
list(SORT expectedFiles)

# A stale file from an earlier run must not stand in for one not written.
file(REMOVE_RECURSE "${OUTPUT_DIR}")
execute_process(COMMAND "${CARDART}" "${OUTPUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cardart failed: ${result}")
endif()

# cardart writes nothing but the pictures; next to the committed ones other
# files may live, but no stray bitmap.
function(check_listing dir pattern)
    file(GLOB present RELATIVE "${dir}" "${dir}/${pattern}")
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
check_listing("${OUTPUT_DIR}" "*")
check_listing("${EXPECTED_DIR}" "*.bmp")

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
    message(FATAL_ERROR "cardart draws these differently from the committed files: ${differing}")
endif()
list(LENGTH expectedFiles count)
message(STATUS "All ${count} pictures match the committed ones")
