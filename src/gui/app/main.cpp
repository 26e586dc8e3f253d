// dpmr-cps: the editor.
#include "gui/app/application.h"

int main(int argc, char** argv) { return RunEditor(argc, argv); }
