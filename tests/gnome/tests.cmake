# Included from tests/CMakeLists.txt: every gnome_*.cpp here runs the real
# program in a GNOME session of its own: gnome-shell headless on Wayland with
# its XWayland, read and driven over its session bus.
tessaro_session_tests(gnome offscreen gnome
    HELPERS gnomeshell.h gnomeshell.cpp LIBRARIES Qt6::DBus)
