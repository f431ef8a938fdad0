#pragma once
// Memory a big file used while it was read goes back to the system at once. The C library keeps
// freed heap pages for later use; after a 100 MB open that would be tens of megabytes kept.
void releaseFreedMemory();
