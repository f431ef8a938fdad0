#pragma once
// The modal questions the options pages ask (input box, folder and file pickers). Tests
// replace them; by default they are the program's own dialogs.
#include <QString>
#include <functional>

namespace optui {
using InputFn = std::function<QString(const QString& caption, const QString& prompt, const QString& initial, bool& ok)>;
using FolderFn = std::function<QString(const QString& prompt, const QString& startDir)>;
using FileFn = std::function<QString(const QString& title, const QString& startDir, const QString& filter, bool save)>;

QString input(const QString& caption, const QString& prompt, const QString& initial, bool& ok);
QString pickFolder(const QString& prompt, const QString& startDir);
QString pickFile(const QString& title, const QString& startDir, const QString& filter, bool save);

void setInput(InputFn f);     // empty restores the default
void setFolderPicker(FolderFn f);
void setFilePicker(FileFn f);
} // namespace optui
