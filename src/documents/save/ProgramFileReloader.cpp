#include "documents/save/ProgramFileReloader.h"

#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/ProgramFiles.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/lang/LangDefinitions.h"

ProgramFileReloader::ProgramFileReloader(DocumentRegistry& documents, QObject* parent) : QObject(parent)
{
    connect(&documents, &DocumentRegistry::saved, this, &ProgramFileReloader::reload);
}

void ProgramFileReloader::reload(const Document* document)
{
    const QString path = document->path();
    for (ProgramFiles::Kind kind : ProgramFiles::kindsOf(path)) {
        switch (kind) {
        case ProgramFiles::Highlighter:
            HighlighterStore::instance().fileSaved(path);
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
