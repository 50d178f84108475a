# Tests of the card pictures, included from tests/CMakeLists.txt: the
# committed bitmaps are checked byte for byte, and cardart must still draw
# exactly them.
cmake_path(SET CARD_PICTURES_DIR NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../cards/pictures")

# Where every tst_*.cpp is already built as a test, this one is too.
if(NOT TARGET tst_cardpictures)
    add_executable(tst_cardpictures "${CMAKE_CURRENT_LIST_DIR}/tst_cardpictures.cpp")
    target_link_libraries(tst_cardpictures PRIVATE Qt6::Core Qt6::Test)
    add_test(NAME tst_cardpictures COMMAND tst_cardpictures)
    set_tests_properties(tst_cardpictures PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
target_compile_definitions(tst_cardpictures PRIVATE PICTURES_DIR="${CARD_PICTURES_DIR}")

add_test(NAME cardart_reproducible
    COMMAND "${CMAKE_COMMAND}"
        "-DCARDART=$<TARGET_FILE:cardart>"
        "-DEXPECTED_DIR=${CARD_PICTURES_DIR}"
        "-DOUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/cardart-output"
        -P "${CMAKE_CURRENT_LIST_DIR}/cardart_reproducible.cmake"
)
