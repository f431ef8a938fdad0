#pragma once
// Program files edited as documents take effect when saved: a highlighter definition is read
// again and recolours the open documents that use it; the language definitions are read again.
#include <QObject>

class Document;
class DocumentRegistry;
class HighlighterStore;
class LangDefinitions;

class ProgramFileReloader : public QObject
{
    Q_OBJECT
public:
    // A saved highlighter file is read again into `highlighters`, saved language definitions into `defs`.
    ProgramFileReloader(LangDefinitions& defs, DocumentRegistry& documents, HighlighterStore& highlighters, QObject* parent = nullptr);

private:
    void reload(const Document* document);

    LangDefinitions& m_defs;
    HighlighterStore& m_highlighters;
};
