#pragma once
// The page wizards and the "Patterns" folder's commands: the new-page wizard, the pattern
// browser that starts a document from a custom template, and saving the active document as a
// default or custom template.
#include <QObject>
#include <QStringList>
#include <functional>

class ActionRegistry;
class ActiveDocument;
class DocumentOpener;
class InputPanels;
class PanelRegistry;

class PageWizards : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        ActionRegistry& actions;
        ActiveDocument& document;
        DocumentOpener& opener;
        InputPanels& panels;
    };
    explicit PageWizards(Services services, QObject* parent = nullptr);

    void registerPanels(PanelRegistry& registry);

    // The active document becomes the default template of its kind ("h", "p", "j"), or with
    // `restore` the built-in default comes back. False when nothing was written.
    bool saveDefaultTemplate(QChar kind, bool restore);
    // The active document under `name` + the extension box's text in "Patterns"; the path
    // written, empty when refused or failed.
    QString saveCustomTemplate(const QString& name, const QString& extensionText);

    // The body dialog for the first <body> tag of the active document, which it selects (or,
    // with `selectedTag`, for the <body> start tag the selection holds); its modify button puts
    // the new tag in place. False when there is no such tag or no dialog.
    bool editBodyTag(bool selectedTag = false);
    // Files dropped on the main window for the download page: they join its list, and the
    // wizard runs.
    void takeDroppedDownloads(const QStringList& files);

private:
    void runDownloadPageWizard();
    void askDefaultTemplate(QChar kind, const char* kindName);
    void saveAsCustomTemplate();
    void newFromCustomTemplate();

    Services m_services;
};
