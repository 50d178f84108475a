# The offscreen tests, included from tests/CMakeLists.txt: every tst_*.cpp
# here is one Qt Test program run on Qt's offscreen platform.
file(GLOB offscreen_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
if(WIN32)
    # Starting on a Linux display, the icons of the Linux desktop entry and
    # the font lookups through fontconfig are not Windows matters.
    list(REMOVE_ITEM offscreen_tests ${CMAKE_CURRENT_LIST_DIR}/tst_nodisplay.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tst_desktopicons.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tst_fontlookup.cpp)
endif()
foreach(source IN LISTS offscreen_tests)
    tessaro_test(${source} offscreen)
endforeach()
if(NOT WIN32)
    # The font lookup test counts fontconfig's calls from Qt in functions of
    # its own, which Qt's libraries find only among the exported symbols.
    set_target_properties(tst_fontlookup PROPERTIES ENABLE_EXPORTS ON)
    target_link_libraries(tst_fontlookup PRIVATE ${CMAKE_DL_LIBS})
endif()
# The captions once more at the display scales Windows offers above 100 per
# cent; Qt scales the same way on every Linux platform.
if(NOT WIN32)
    foreach(scale 1.25 1.5 1.75 2)
        add_test(NAME tst_captions_${scale} COMMAND tst_captions)
        set_tests_properties(tst_captions_${scale} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale};QT_ENABLE_HIGHDPI_SCALING=0"
            TIMEOUT 300)
    endforeach()
endif()
# The style chosen on the command line, which Qt puts in place as the
# application starts.
if(WIN32)
    add_test(NAME tst_desktopstyle_override
        COMMAND tst_desktopstyle -platform offscreen -style windows)
else()
    add_test(NAME tst_desktopstyle_override COMMAND tst_desktopstyle -style windows)
endif()
set_tests_properties(tst_desktopstyle_override PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=;QT_ENABLE_HIGHDPI_SCALING=0"
    TIMEOUT 300)
# The teardown watch ends a process of its own.
add_executable(teardownwatch_child ${CMAKE_CURRENT_LIST_DIR}/teardownwatch_child.cpp)
target_link_libraries(teardownwatch_child PRIVATE platform)
add_dependencies(tst_teardownwatch teardownwatch_child)
target_compile_definitions(tst_teardownwatch PRIVATE
    WATCHED_PROGRAM="$<TARGET_FILE:teardownwatch_child>")
