/*
 * Holds the current file manager; setting null brings back the built-in FileManagerLeast.
 */
#include "files/FileManagerLeast.h"

namespace {
FileManagerLeast g_least;
IFileManager* g_fm = &g_least;
} // namespace

namespace nrv {
IFileManager& fileManager() { return *g_fm; }
void setFileManager(IFileManager* f) { g_fm = f ? f : &g_least; }
} // namespace nrv
