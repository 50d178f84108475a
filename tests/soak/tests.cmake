# Robustness checks beyond the unit tests, included from tests/CMakeLists.txt:
# the random-input soak and its long run, memcheck over the real program, and
# the check that the program leaves nothing on disk.

# The long soak: cmake --build build --target soak (TESSARO_SOAK_SEED picks
# another sequence).
add_custom_target(soak
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen TESSARO_SOAK_ACTIONS=100000
        $<TARGET_FILE:tst_soak> randomUserActionsKeepTheRules
    DEPENDS tst_soak
    USES_TERMINAL
    COMMENT "Playing 100000 random user actions on the trainer's windows")

# Both watch the real program through the session programrun plays.
foreach(test x11_nofiles x11_memcheck)
    target_sources(${test} PRIVATE programrun.h programrun.cpp)
endforeach()
# Under a sanitizer's runtime valgrind cannot run the program.
set_tests_properties(x11_memcheck PROPERTIES LABELS "x11;valgrind")
