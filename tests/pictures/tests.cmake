# Tests of the card pictures, included from tests/CMakeLists.txt: the
# committed bitmaps are checked byte for byte, and cardart must still draw
# exactly them.
cmake_path(SET CARD_PICTURES_DIR NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../../cards/pictures")

# tst_cardpictures is built with the other tst_*.cpp; it reads the pictures here.
target_compile_definitions(tst_cardpictures PRIVATE PICTURES_DIR="${CARD_PICTURES_DIR}")

include(${PROJECT_SOURCE_DIR}/cards/cardpictures.cmake)
list(JOIN CARD_PICTURE_FILES "," card_picture_files)
add_test(NAME cardart_reproducible
    COMMAND "${CMAKE_COMMAND}"
        "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
        "-DGENERATOR=$<TARGET_FILE:cardart>"
        "-DFILES=${card_picture_files}"
        "-DEXPECTED_DIR=${CARD_PICTURES_DIR}"
        "-DOUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/cardart-output"
        -P "${CMAKE_CURRENT_LIST_DIR}/generated_files_match.cmake"
)

# The suit symbols and the program icon, drawn by resourceart.
add_test(NAME resourceart_reproducible
    COMMAND "${CMAKE_COMMAND}"
        "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
        "-DGENERATOR=$<TARGET_FILE:resourceart>"
        "-DFILES=club.bmp,diamond.bmp,heart.bmp,spade.bmp,mainicon.ico"
        "-DEXPECTED_DIR=${PROJECT_SOURCE_DIR}/resources"
        "-DOUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/resourceart-output"
        -P "${CMAKE_CURRENT_LIST_DIR}/generated_files_match.cmake"
)

# The README's contact sheet, drawn afresh by the tool that made it.
add_dependencies(tst_contactsheet contactsheet)
target_compile_definitions(tst_contactsheet PRIVATE
    CONTACTSHEET_PROGRAM="$<TARGET_FILE:contactsheet>")
