#pragma once
// Files opened or saved since start, each once. Shared by the documents and the closing path.
#include <QString>
#include <QStringList>

void addLoadedFile(const QString& file);
void removeLoadedFile(const QString& file, bool clearAll = false);
QStringList loadedFileList();
