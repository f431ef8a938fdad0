#pragma once
// The test programs the user listed in the options (the browsers a page is tried in), as
// other areas see them: the run menus' captions, and showing a page the program made (a
// style's test page, a script's test page) in one of them, in all, or in the desktop's
// default browser. The preview's run menu provides it and app registers it at start; until
// then nrv::testPrograms() is null and callers say the browsers cannot be reached.
#include <QList>
#include <QPoint>
#include <QString>

class TestPrograms
{
public:
    struct Program
    {
        QString line;    // as listed: a path or a command name
        QString caption; // "Name vVersion", or "Name (Nem hozzáférhető!)"
        bool available = false;
    };

    virtual ~TestPrograms() = default;
    // The listed programs in order (lines of more than two characters).
    virtual QList<Program> programs() const = 0;
    // Opens the existing file `file` in the program of `line` as one argument; an empty line
    // opens it with the desktop's default program. False when nothing was started.
    virtual bool openFile(const QString& line, const QString& file) = 0;
    // Pops up the run menu at `at`; the chosen item shows `page` (the text of a page, kept in a
    // temporary file of the program's own) instead of the active document.
    virtual void popupForPage(const QString& page, const QPoint& at) = 0;
    // Deletes the temporary file of the last page shown that way.
    virtual void discardPageCopy() = 0;
};

namespace nrv {
TestPrograms* testPrograms();
void setTestPrograms(TestPrograms* programs); // nullptr: none
} // namespace nrv
