# Included from tests/CMakeLists.txt: every kde_*.cpp here runs the real
# program as a native Wayland client of a kwin_wayland of its own, whose
# output is a window on the test command's X server: that takes the clicks
# and shows what KWin draws.
file(GLOB kde_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/kde_*.cpp)
foreach(source IN LISTS kde_tests)
    tessaro_test(${source} xcb)
    get_filename_component(name ${source} NAME_WE)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/kwin.h
        ${CMAKE_CURRENT_LIST_DIR}/kwin.cpp)
    target_link_libraries(${name} PRIVATE Qt6::DBus)
    set_tests_properties(${name} PROPERTIES LABELS "x11;kde" RUN_SERIAL TRUE)
endforeach()
