# The tests that need a real X server, included from tests/CMakeLists.txt:
# every x11_*.cpp here is one Qt Test program (the test command runs ctest
# under xvfb-run). x11_memcheck and x11_nofiles watch the real program, under
# valgrind and strace, through the session programrun plays.
file(GLOB x11_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/x11_*.cpp)
foreach(source IN LISTS x11_tests)
    tessaro_test(${source} xcb)
endforeach()
# Under a sanitizer's runtime valgrind cannot run the program.
set_tests_properties(x11_memcheck PROPERTIES LABELS "x11;valgrind")

# The window manager test runs under mutter, GNOME's, and once more under
# KWin, KDE's, which keeps a blocked window active unless asked otherwise.
add_test(NAME x11_windowmanager_kwin COMMAND x11_windowmanager)
set_tests_properties(x11_windowmanager_kwin PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_SCALE_FACTOR=;QT_ENABLE_HIGHDPI_SCALING=0;TESSARO_WINDOW_MANAGER=kwin_x11"
    LABELS x11 RUN_SERIAL TRUE TIMEOUT 300)

if(TESSARO_PLASMA_THEME)
    target_compile_definitions(x11_schemes PRIVATE TESSARO_PLASMA_THEME)
endif()
