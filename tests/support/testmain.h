#pragma once

#include "programstart.h"

#include <QTest>

// Like QTEST_MAIN, but inside the program's own start-up: its application
// object (so the error display is there), its font and the picture store,
// set up and torn down as the program does.
#define TESSARO_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv) {                                                              \
        TProgramStart program(argc, argv);                                                         \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        const int result = QTest::qExec(&test, argc, argv);                                        \
        program.setResult(result);                                                                 \
        return result;                                                                             \
    }
