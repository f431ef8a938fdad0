#pragma once
// The find window's histories as lists, and how a workspace file keeps them: [Search] "F0",
// "F1" ... the searched texts, "R0" ... the replacements, [Goto] "G0" ... the go-to positions.
#include <QString>
#include <QStringList>

class IniFile;

struct FindHistories
{
    QStringList search;
    QStringList replace;
    QStringList goTo;

    // Reads each list from 0 up to the first empty value. A list with values in the file is
    // emptied first unless `keep`; values it holds already are not added again.
    void read(const IniFile& workspace, bool keep);
    void write(IniFile& workspace) const;
};
