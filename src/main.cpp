// Norvane: the program's entry.
#include "app/startup/AppEntry.h"

int main(int argc, char* argv[])
{
    return runProgram(argc, argv);
}
