/*
 * Hands the command line to RunCli, whose result becomes the exit code.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return app::RunCli(argc, argv); }
