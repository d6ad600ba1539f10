/*
 * The Linux build answers no without looking at anything.
 */
#include "harness/wine.h"

bool underWine()
{
    return false;
}
