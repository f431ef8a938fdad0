#include "documents/save/ProgramFileReloader.h"

#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/ProgramFiles.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/lang/LangDefinitions.h"

ProgramFileReloader::ProgramFileReloader(DocumentRegistry& documents, HighlighterStore& highlighters, QObject* parent)
    : QObject(parent), m_highlighters(highlighters)
{
    connect(&documents, &DocumentRegistry::saved, this, &ProgramFileReloader::reload);
}

void ProgramFileReloader::reload(const Document* document)
{
    const QString path = document->path();
    for (ProgramFiles::Kind kind : ProgramFiles::kindsOf(path)) {
        switch (kind) {
        case ProgramFiles::Highlighter:
            m_highlighters.fileSaved(path);
            break;
        case ProgramFiles::LanguageDefinitions:
            LangDefinitions::instance().clearLangFileLoaded();
            LangDefinitions::instance().loadLanguageDefinitions(0);
            break;
        default:
            // The other kinds have no reader that keeps them yet.
            break;
        }
    }
}
