#pragma once
// The program opens its cipher, spelling, hyphenation and GIF libraries and loads its modules
// when first needed. A test of what happens when one is missing runs as a child of its test
// program, started again where none of them can be opened: a file of garbage by each library's
// name comes first on the library path, and the module folder is empty.
#include <QProcessEnvironment>
#include <QString>

struct ChildRun
{
    bool passed = false; // exited 0 after running at least one test
    QString output;
};
// Runs this test program's tests matching `filter` as such a child; `extra` adds to its
// environment.
ChildRun runWithoutLazyLibraries(const QString& filter, const QProcessEnvironment& extra = {});
// True inside such a child: its tests skip elsewhere.
bool withoutLazyLibraries();
