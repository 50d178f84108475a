# Included from tests/CMakeLists.txt: the real screen reader, Orca, on
# servers the script starts itself; Orca allows one instance a user, so this
# test runs alone.
add_test(NAME orca_speech
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/orca_speech.py
                 $<TARGET_FILE:learn-tessaro>)
set_tests_properties(orca_speech PROPERTIES LABELS "x11;orca" RUN_SERIAL TRUE TIMEOUT 300)
