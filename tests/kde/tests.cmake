# Included from tests/CMakeLists.txt: every kde_*.cpp here runs the real
# program as a native Wayland client of a kwin_wayland of its own, whose
# output is a window on the test command's X server: that takes the clicks
# and shows what KWin draws.
tessaro_session_tests(kde xcb "x11;kde"
    HELPERS kwin.h kwin.cpp LIBRARIES Qt6::DBus)
if(TESSARO_PLASMA_THEME)
    target_compile_definitions(kde_program PRIVATE TESSARO_PLASMA_THEME)
endif()
