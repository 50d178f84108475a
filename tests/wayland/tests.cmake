# Included from tests/CMakeLists.txt: every wayland_*.cpp here runs the real
# program as a native client of a weston of its own, headless or as a window
# on the test command's X server, which takes the clicks; the test program
# itself needs no screen.
file(GLOB wayland_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/wayland_*.cpp)
foreach(source IN LISTS wayland_tests)
    tessaro_test(${source} offscreen)
    get_filename_component(name ${source} NAME_WE)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/weston.h
        ${CMAKE_CURRENT_LIST_DIR}/weston.cpp)
    set_tests_properties(${name} PROPERTIES LABELS wayland RUN_SERIAL TRUE)
endforeach()
