// The slate program: everything happens in the shell.
#include "shell/startup.h"

int main(int argc, char** argv) { return slate::shell::Start(argc, argv); }
