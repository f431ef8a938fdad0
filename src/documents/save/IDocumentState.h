#pragma once
// One open document as saving, closing and the properties pages see it. The tabs code
// implements it over a tab, its editor and the document's row of the history grid.
#include "documents/save/FileStamp.h"
#include "documents/save/LineEnds.h"

#include <QString>

class IDocumentState
{
public:
    virtual ~IDocumentState() = default;

    virtual QString text() const = 0;
    // Full path; empty for a new document.
    virtual QString fileName() const = 0;
    // Editor file name and tab hint together.
    virtual void setFileName(const QString& fileName) = 0;
    // 1: saved to or read from a file; 0: new, or its file was lost.
    virtual int tag() const = 0;
    virtual void setTag(int tag) = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;
    // The editor's in-program read-only mode.
    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool readOnly) = 0;

    // History-grid cells: encoding name (column 2), the user's line end (column 7, empty when
    // the user chose none), the key (column 14, empty when not scrambled), the stamp (column 11).
    virtual QString encodingName() const = 0;
    virtual void setEncodingName(const QString& name) = 0;
    virtual QString lineEndChoice() const = 0;
    // Line ends as the file was read; empty for a document never read from a file.
    virtual LineEnds::Layout lineEndLayout() const = 0;
    virtual QString key() const = 0;
    virtual void setKey(const QString& key) = 0;
    virtual FileStamp stamp() const = 0;
    virtual void setStamp(const FileStamp& stamp) = 0;

    // Name offered by save-as for a new document (empty: none).
    virtual QString suggestedSaveName() const { return {}; }

    // Caret and selection as UTF-16 offsets into text().
    virtual int caretPosition() const { return 0; }
    virtual int selectionStart() const { return caretPosition(); }
    virtual int selectionLength() const { return 0; }
};
