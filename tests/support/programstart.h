#pragma once

#include "application.h"
#include "cardstore.h"

#include <QString>

#include <memory>

// What the program sets up before its first window, in its own order: the
// picture store, then the application object. Undone the way the program
// ends: the pictures first (the windows drawing from them are gone by then),
// the application object last.
class TProgramStart {
public:
    TProgramStart(int& argc, char** argv) {
        Cards::LoadCardStore();
        m_application = std::make_unique<TApplication>(argc, argv);
        m_application->Title = QStringLiteral("Learn Tessaro");
    }
    ~TProgramStart() {
        Cards::FreeCardStore();
        m_application.reset();
    }
    TProgramStart(const TProgramStart&) = delete;
    TProgramStart& operator=(const TProgramStart&) = delete;

private:
    std::unique_ptr<TApplication> m_application;
};
