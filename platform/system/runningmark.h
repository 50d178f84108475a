#pragma once

// Tells the system's installer that the program runs, so that it does not
// replace the program's files under it. Called once, first thing in main();
// the mark lasts as long as the process.
void MarkProgramRunning();
