/*
 * Listens to the registry's saved signal and passes the saved path to the reader that holds the
 * old content. The path is sorted into kinds first; an ordinary document has none, so its save
 * does nothing here. The readers are kept as references and must outlive this object.
 */
#include "documents/save/ProgramFileReloader.h"

#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/ProgramFiles.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/lang/LangDefinitions.h"

ProgramFileReloader::ProgramFileReloader(LangDefinitions& defs, DocumentRegistry& documents, HighlighterStore& highlighters,
                                         QObject* parent)
    : QObject(parent), m_defs(defs), m_highlighters(highlighters)
{
    connect(&documents, &DocumentRegistry::saved, this, &ProgramFileReloader::reload);
}

void ProgramFileReloader::reload(const Document* document)
{
    const QString path = document->path();
    for (ProgramFiles::Kind kind : ProgramFiles::kindsOf(path)) {
        switch (kind) {
        case ProgramFiles::Highlighter:
            // The store gets the path, as there can be many highlighter files; the language
            // definitions come from one fixed file and need none.
            m_highlighters.fileSaved(path);
            break;
        case ProgramFiles::LanguageDefinitions:
            m_defs.clearLangFileLoaded();
            m_defs.loadLanguageDefinitions(0);
            break;
        default:
            // The other kinds have no reader that keeps them yet.
            break;
        }
    }
}
