# Tests of what an installation puts on a user's machine (packaging/linux/),
# included from tests/CMakeLists.txt.
set(TESSARO_PACKAGED_ID org.tessaro.LearnTessaro)

# The validators' hints and warnings point at real trouble in a menu or a
# software centre (an entry listed twice, say), so they fail the test too.
add_test(NAME desktop_file_valid
    COMMAND desktop-file-validate
        "${PROJECT_SOURCE_DIR}/packaging/linux/${TESSARO_PACKAGED_ID}.desktop")
set_tests_properties(desktop_file_valid PROPERTIES FAIL_REGULAR_EXPRESSION "warning:|hint:")

add_test(NAME metainfo_valid
    COMMAND appstreamcli validate --no-net
        "${PROJECT_BINARY_DIR}/packaging/linux/${TESSARO_PACKAGED_ID}.metainfo.xml")

# The icon sizes are rendered by the build; the test reads them.
add_dependencies(tst_desktopicons desktop_icons)

# cpack, dpkg -x into a scratch root, then the unpacked program on the X server.
add_test(NAME deb_package
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/deb_package.sh" "${PROJECT_BINARY_DIR}")
set_tests_properties(deb_package PROPERTIES
    LABELS x11 RUN_SERIAL TRUE TIMEOUT 300)

# lintian over the same package: a changelog, a fitting section, a manual page
# and whatever else Debian's policy asks of a package.
add_test(NAME deb_lintian
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/deb_lintian.sh" "${PROJECT_BINARY_DIR}")
set_tests_properties(deb_lintian PROPERTIES TIMEOUT 300)

# The README's way from a clone to the menu and back: run command, install,
# the installed program, uninstall. It builds the trainer once more in a
# fresh copy, on an X server of its own, so it runs beside the others.
add_test(NAME install_path
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/install_path.sh" "${PROJECT_SOURCE_DIR}")
set_tests_properties(install_path PROPERTIES LABELS x11 TIMEOUT 1500)
# Its copy compiles with the compiler cache the builds here filled, not with
# the empty one in the tests' own home, so that it takes seconds, not minutes.
find_program(TESSARO_CCACHE ccache)
if(TESSARO_CCACHE)
    execute_process(COMMAND ${TESSARO_CCACHE} --get-config cache_dir
        OUTPUT_VARIABLE ccache_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    set_property(TEST install_path APPEND PROPERTY ENVIRONMENT CCACHE_DIR=${ccache_dir})
endif()
