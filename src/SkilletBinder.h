#pragma once
// The program's course: start-up, the event loop with its dispatch, and
// shutdown. main() runs them in order; tests run them in a scratch folder.

// Start-up; 0 when the main window could not be opened (the program then
// ends at once), 1 otherwise.
int StartUp();
// Hands one event, just returned by WaitForEvent or PollEvent, to its
// handler.
void Dispatch(int event);
// Waits for events and dispatches them until ProgramQuit is set.
void EventLoop();
// Keeps the quick search, waits for the loader, closes the main window and
// writes the options back.
void ShutDown();
// The toolkit's end routines: every window, database, tree and font goes.
void EndProgram();

// The quick-search type and text into their options, for the save at the end.
void KeepQuickSearchInOptions();

// The end of a program that leaves without ShutDown (Qt ends the process
// when the display connection breaks, in the middle of whatever runs):
// nothing waits for another program's lock any more, the work left open
// (an import's file, a transfer press) is undone, and the options are kept
// as Exit keeps them.
void EndWithoutShutDown();
