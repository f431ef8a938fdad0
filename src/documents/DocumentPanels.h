#pragma once
// The documents' panels of the input dialog (the search for earlier documents, the backup note)
// and their pages of the program options (backups, lock files).
#include <QList>
#include <QStringList>
#include <functional>

class DocumentOpener;
class PanelRegistry;
struct OptionsPageDeclaration;

QList<const OptionsPageDeclaration*> documentOptionsPages();
void registerDocumentPanels(PanelRegistry& registry, DocumentOpener& opener, std::function<QStringList()> historyNames);
