#pragma once
// The modal questions the panels ask (input box, folder, file and picture pickers). Tests
// replace them; by default they are the program's own dialogs.
#include <QString>
#include <QStringList>
#include <functional>

namespace userInput {
using InputFn = std::function<QString(const QString& caption, const QString& prompt, const QString& initial, bool& ok)>;
using FolderFn = std::function<QString(const QString& prompt, const QString& startDir)>;
using FileFn = std::function<QString(const QString& title, const QString& startDir, const QString& filter, bool save)>;
using PictureFn = std::function<QString(const QString& title, const QString& startDir)>;
using PicturesFn = std::function<QStringList(const QString& title, const QString& startDir)>;

QString input(const QString& caption, const QString& prompt, const QString& initial, bool& ok);
QString pickFolder(const QString& prompt, const QString& startDir);
QString pickFile(const QString& title, const QString& startDir, const QString& filter, bool save);
// A picture file; empty when cancelled.
QString pickPicture(const QString& title, const QString& startDir);
// Several picture files at once; empty when cancelled.
QStringList pickPictures(const QString& title, const QString& startDir);

void setInput(InputFn f); // empty restores the default
void setFolderPicker(FolderFn f);
void setFilePicker(FileFn f);
void setPicturePicker(PictureFn f);
void setPicturesPicker(PicturesFn f);
} // namespace userInput
