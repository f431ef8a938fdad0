/*
 * Asks the user for a text, a folder or files, through a replaceable function for each question.
 * When a replacement is set it answers alone and no dialog opens; otherwise the default dialog
 * runs. The replacements are shared by the whole program and stay until set again, so a test
 * should put an empty function back when it ends.
 */
#include "core/panels/OptionsUi.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/InputAndClipboard.h"
#include "utils/DialogFilters.h"

namespace {
userInput::InputFn g_input;
userInput::FolderFn g_folder;
userInput::FileFn g_file;
userInput::PictureFn g_picture;
userInput::PicturesFn g_pictures;

const QString& pictureFilter()
{
    // Built at the first call and shared by both picture pickers, so they offer the same file
    // types.
    static const QString filter = QStringLiteral("Képek (*.png *.jpg *.jpeg *.gif *.webp *.svg *.bmp *.ico);;* (*)");
    return filter;
}

} // namespace

namespace userInput {
QString input(const QString& caption, const QString& prompt, const QString& initial, bool& ok)
{
    // The replacement gets ok by reference and has to set it itself, as the caller reads it there.
    if (g_input)
        return g_input(caption, prompt, initial, ok);
    return askForText(caption, prompt, initial, ok, -1, -1);
}

QString pickFolder(const QString& prompt, const QString& startDir)
{
    if (g_folder)
        return g_folder(prompt, startDir);
    return QFileDialog::getExistingDirectory(nullptr, prompt, startDir);
}

QString pickFile(const QString& title, const QString& startDir, const QString& filter, bool save)
{
    if (g_file)
        return g_file(title, startDir, filter, save);
    // Saving may name a file that does not exist yet, opening may not. The filter is converted for
    // Qt's dialogs only; a replacement receives it as the caller wrote it.
    return save ? QFileDialog::getSaveFileName(nullptr, title, startDir, qtFilterString(filter))
                : QFileDialog::getOpenFileName(nullptr, title, startDir, qtFilterString(filter));
}

QString pickPicture(const QString& title, const QString& startDir)
{
    if (g_picture)
        return g_picture(title, startDir);
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startDir, pictureFilter());
}

QStringList pickPictures(const QString& title, const QString& startDir)
{
    if (g_pictures)
        return g_pictures(title, startDir);
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, startDir, pictureFilter());
}

void setInput(InputFn f)
{
    // Moving in an empty function makes the test in input() fail, which brings the default dialog
    // back.
    g_input = std::move(f);
}
void setFolderPicker(FolderFn f)
{
    g_folder = std::move(f);
}
void setFilePicker(FileFn f)
{
    g_file = std::move(f);
}
void setPicturePicker(PictureFn f)
{
    g_picture = std::move(f);
}

void setPicturesPicker(PicturesFn f)
{
    g_pictures = std::move(f);
}
} // namespace userInput
