#pragma once
// Open, save and folder dialogs with the program's filter convention: a filter X is offered as
// the two entries X and "*.*" (all files).
#include <QString>
#include <QStringList>

class QWidget;

// "X|X|*.*|*.*" (or "*.*|*.*" for no filter), the stored form of a dialog filter.
QString dialogFilterText(const QString& filter);
// The same as Qt name filters: "X (X)" and the all-files entry.
QStringList dialogNameFilters(const QString& filter);
// The name with its extension replaced by `extension` (".zip" or "zip"); one without gets it.
QString forceExtension(const QString& fileName, const QString& extension);

// The dialogs open over `parent` (the main window), titled `title` when one is given. Empty
// when the initial folder does not exist or the dialog is cancelled; with several files marked
// the first one counts.
QString selectOpenFile(QWidget* parent, const QString& folder, const QString& filter, const QString& fileName,
                       const QString& extension = {}, bool multiSelect = false, const QString& title = {});
// Asks before overwriting. A given folder that does not exist gives empty at once.
QString selectSaveFile(QWidget* parent, const QString& folder, const QString& fileName, const QString& filter, const QString& title = {});
QString selectFolder(QWidget* parent, const QString& start, const QString& caption);

// Every file dialog of the program opens wide enough for its columns and places: a dialog is
// fitted the first time it shows (Qt's own dialog opens small, its size, type and date columns
// cut to "255...tes"). Call once, after the application object is made.
void fitFileDialogsWhenShown();
