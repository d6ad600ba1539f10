/*
 * Enters the program through Korvalo4 and exits with its message loop's code.
 */
#include "app/Korvalo4.h"

int main(int argc, char **argv)
{
    return Korvalo4(argc, argv);
}
