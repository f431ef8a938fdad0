#pragma once
// A table of a C library's functions, each named once in an X macro, FUNCTIONS(X):
//
//   struct ZipLibrary { NORVANE_ZIP_FUNCTIONS(NORVANE_FUNCTION_SLOT) ... };
//
// declares a pointer of each function's own type, and NORVANE_RESOLVE_ALL(ZipLibrary,
// NORVANE_ZIP_FUNCTIONS) is LazyLibrary::openTable()'s filling step, which resolves each by its
// own name.
#define NORVANE_FUNCTION_SLOT(name) decltype(&::name) name = nullptr;
#define NORVANE_RESOLVE_ALL(Table, FUNCTIONS) [](LazyLibrary& library, Table& table) { FUNCTIONS(NORVANE_RESOLVE_ONE) }
#define NORVANE_RESOLVE_ONE(name) library.resolve(table.name, #name);
