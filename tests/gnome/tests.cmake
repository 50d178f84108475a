# Included from tests/CMakeLists.txt: every gnome_*.cpp here runs the real
# program in a GNOME session of its own: gnome-shell headless on Wayland with
# its XWayland, read and driven over its session bus.
file(GLOB gnome_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gnome_*.cpp)
foreach(source IN LISTS gnome_tests)
    tessaro_test(${source} offscreen)
    get_filename_component(name ${source} NAME_WE)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/gnomeshell.h
        ${CMAKE_CURRENT_LIST_DIR}/gnomeshell.cpp)
    target_link_libraries(${name} PRIVATE Qt6::DBus)
    set_tests_properties(${name} PROPERTIES LABELS gnome RUN_SERIAL TRUE)
endforeach()
