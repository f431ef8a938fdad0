#pragma once
// Opening documents from other areas' panels: a file in a tab of its own (or its tab when it is
// open already), or a new document holding a text; and a file or folder shown in the file
// panel. The main window provides it.
#include <QString>
#include <QStringList>

#include "utils/Encoding.h"

class DocumentOpener
{
public:
    virtual ~DocumentOpener() = default;

    // `jumpTo`: a line number to put the caret on, or a text to find; empty: neither.
    virtual void openFile(const QString& path, const QString& jumpTo = QString()) = 0;
    // A file a tool has just written in `encoding`: it opens as openFile does, and its document
    // carries that encoding, which the bytes alone may not tell (plain ASCII reads as any).
    virtual void openWrittenFile(const QString& path, Encoding encoding)
    {
        (void)encoding;
        openFile(path);
    }
    virtual void openText(const QString& text) = 0;
    // A new web-page document holding the text, highlighted as HTML.
    virtual void openHtmlText(const QString& html) { openText(html); }
    // The file panel opens on the folder, or on the file in its folder.
    virtual void showInFilePanel(const QString& path) = 0;
    // The tab that holds the file becomes the active one; false when no tab holds it.
    virtual bool showIfOpen(const QString& path)
    {
        (void)path;
        return false;
    }
    // Whether a document tab holds the file.
    virtual bool isOpen(const QString& path) const
    {
        (void)path;
        return false;
    }
    // The files of the document tabs, in tab order.
    virtual QStringList openFiles() const { return {}; }
    // The files offered for opening again (the reopen list), the latest first.
    virtual QStringList recentFiles() const { return {}; }
    // The tab that holds the file reads it again, when it has no unsaved changes; false when no
    // tab was reloaded.
    virtual bool reloadIfOpen(const QString& path)
    {
        (void)path;
        return false;
    }
};
