#pragma once

#include "programstart.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object (so the
// error display is there) and the picture store around it, set up and torn
// down as the program does.
#define TESSARO_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv) {                                                              \
        TProgramStart program(argc, argv);                                                         \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
