#pragma once

#include "application.h"
#include "cardstore.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object (so the
// error display is there) and the picture store loaded around it, in the
// order the program itself uses.
#define TESSARO_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv) {                                                              \
        Cards::LoadCardStore();                                                                    \
        int result = 0;                                                                            \
        {                                                                                          \
            TApplication app(argc, argv);                                                          \
            app.Title = QStringLiteral("Learn Tessaro");                                           \
            TestClass test;                                                                        \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            result = QTest::qExec(&test, argc, argv);                                              \
        }                                                                                          \
        Cards::FreeCardStore();                                                                    \
        return result;                                                                             \
    }
