/*
 * Defines the version number reported for these parameter interfaces.
 */
#include "core/AVirtualZorv.h"

int GetQOKontrolkiZorvLibraryVersion() { return 3; }
