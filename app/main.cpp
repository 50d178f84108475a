/*
 * Starts the program, whose application object must outlive the windows declared after it.
 */
#include "programstart.h"
#include "programwindows.h"

int main(int argc, char** argv) {
    TProgramStart program(argc, argv);
    const TProgramWindows windows;
    windows.window()->show();
    return program.exec();
}
