#pragma once
// The text translation commands: mi_translatetext translates the active document's selection
// through the translation service; mitranslatetextoptions (and a missing language) shows the
// language panel first. The request runs on a worker thread; its result replaces the selection
// it was made for only when the document has not changed meanwhile, else the user is told.
#include <QObject>
#include <QString>
#include <functional>

class ActionRegistry;
class ActiveDocument;
class DocEditor;
class ISecretStore;
class InputPanel;
class PanelRegistry;
class WindowHost;

class TranslationFeature : public QObject
{
    Q_OBJECT
public:
    // `host` gives the commands, the active document and the language panel of the input dialog.
    TranslationFeature(WindowHost& host, ISecretStore* secrets, QObject* parent = nullptr);

    static void registerPanel(PanelRegistry& registry, ISecretStore* secrets);

    // The commands; `options` always shows the language panel first.
    void run(bool options);
    // Translates the editor's selection with the languages of the settings.
    void translateSelection(DocEditor* editor);

signals:
    // A translation ended: `applied` when its result went into the document.
    void finished(bool applied);

private:
    QString serviceKey() const;
    void updateHint();

    WindowHost& m_host;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    ISecretStore* m_secrets;
};
