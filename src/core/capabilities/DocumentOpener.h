#pragma once
// Opening documents from other areas' panels: a file in a tab of its own (or its tab when it is
// open already), or a new document holding a text. The main window provides it.
#include <QString>

class DocumentOpener
{
public:
    virtual ~DocumentOpener() = default;

    // `jumpTo`: a line number to put the caret on, or a text to find; empty: neither.
    virtual void openFile(const QString& path, const QString& jumpTo = QString()) = 0;
    virtual void openText(const QString& text) = 0;
};
