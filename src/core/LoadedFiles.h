#pragma once
// Files opened or saved since start, each once. Shared by the documents and the closing path.
#include <QString>
#include <QStringList>

void AddLoadedFile(const QString& file);
void RemoveLoadedFile(const QString& file, bool clearAll = false);
QStringList LoadedFiles();
