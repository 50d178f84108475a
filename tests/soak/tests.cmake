# The soak, included from tests/CMakeLists.txt: random user actions on the
# real windows, run offscreen like the unit tests and checked after each.
tessaro_test(${CMAKE_CURRENT_LIST_DIR}/tst_soak.cpp offscreen)
# The soak's driver plays the user.
target_sources(tst_soak PRIVATE ${CMAKE_CURRENT_LIST_DIR}/soakdriver.h
    ${CMAKE_CURRENT_LIST_DIR}/soakdriver.cpp)

if(NOT WIN32)
    # The long soak: cmake --build build --target soak (TESSARO_SOAK_SEED picks
    # another sequence).
    add_custom_target(soak
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen TESSARO_SOAK_ACTIONS=100000
            $<TARGET_FILE:tst_soak> randomUserActionsKeepTheRules
        DEPENDS tst_soak
        USES_TERMINAL
        COMMENT "Playing 100000 random user actions on the trainer's windows")
endif()
