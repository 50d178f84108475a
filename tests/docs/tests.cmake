# Included from tests/CMakeLists.txt: the commands the README and docs/
# quote name scripts, targets, tests and labels that exist, so that a
# renamed one fails here rather than for a reader.
add_test(NAME docs_commands
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/commands.sh" "${PROJECT_SOURCE_DIR}"
        "${PROJECT_BINARY_DIR}")
set_tests_properties(docs_commands PROPERTIES TIMEOUT 300)
