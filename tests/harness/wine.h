#pragma once

// Whether the test runs under Wine, for the few cases Wine itself cannot
// carry (each says why where it asks).
bool underWine();
