// Start-up and exit of the editor: folders and Program.ini, the main window, the file
// named on the command line (or a new codeplug), the event loop, and COM and LASTPATH
// written back at exit.
#pragma once

// Runs the editor; returns the process exit code. A file on the command line that cannot
// be opened ends the program (after its message) with code 1.
int RunEditor(int argc, char** argv);

// Set DPMR_STARTUP_PROBE=1 to have the editor print "shown" on stdout when its window is
// first painted with the codeplug loaded, and quit: the start-up benchmark times this.
