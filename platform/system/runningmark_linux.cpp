#include "runningmark.h"

// dpkg replaces a running program's files by renaming new ones over them; the
// process keeps its own until it ends, so nothing needs to be marked.
void MarkProgramRunning() {}
