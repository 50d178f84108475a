# Included from tests/CMakeLists.txt: every wayland_*.cpp here runs the real
# program as a native client of a weston of its own, headless or as a window
# on the test command's X server, which takes the clicks; the test program
# itself needs no screen.
tessaro_session_tests(wayland offscreen wayland HELPERS weston.h weston.cpp)
