#pragma once
// Keeps the plug-in table and runs a plug-in by its caption. The script gets the document's
// text (or its file name, or every loaded file's name, by the plug-in's mode) in a buffer file
// of the program's own temporary folder; in the replacing modes the buffer's text replaces that
// text when the interpreter ends. A plug-in runs only once the user trusted it: the prompt shows
// the interpreter, the script and the arguments, and any change to a file of its folder asks
// again. It runs from a private copy of the files that were checked and hashed, and not at all
// when others could change them. No shell: the interpreter with an argument list.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <functional>
#include <map>
#include <memory>

#include "tools/plugins/PluginCatalog.h"

class ActiveDocument;
class DocEditor;
class DocumentTabs;
class QWidget;

class PluginRunner : public QObject
{
    Q_OBJECT
public:
    // Asked before an untrusted plug-in runs; true: the user trusts it.
    using TrustPrompt = std::function<bool(const PluginRecord& plugin, const QString& program, const QStringList& arguments)>;

    // `tabs` (may be null): the loaded documents, whose files a plug-in may be handed.
    PluginRunner(QWidget* window, ActiveDocument& document, DocumentTabs* tabs, QObject* parent = nullptr);
    ~PluginRunner() override;

    // The table read again from the plug-in folder.
    void refresh();
    const QVector<PluginRecord>& plugins() const { return m_plugins; }
    QStringList captions() const;
    // Runs the plug-in of that caption; false when it did not start (nothing of that caption,
    // no document, the interpreter missing, not trusted).
    bool run(const QString& caption);
    // Runs the plug-in of that caption on `text` and waits for it: the buffer carries the text
    // there and the script's result back, whatever the plug-in's mode (a step of a text-
    // operation set). False, with `text` unchanged, when it did not run to its end.
    bool runOnText(const QString& caption, QString& text);
    void setTrustPrompt(TrustPrompt prompt) { m_prompt = std::move(prompt); }
    int runningCount() const { return int(m_runs.size()); }

signals:
    void refreshed(const QStringList& captions);
    void runFinished(const QString& caption);

private:
    struct Run;
    // The plug-in's run with its buffer file, once the user trusts it; null when it cannot run.
    std::unique_ptr<Run> prepare(const QString& caption, QString& program, QStringList& arguments);
    bool askTrust(const PluginRecord& plugin, const QString& program, const QStringList& arguments) const;
    void finish(int number);

    QWidget* m_window;
    ActiveDocument& m_document;
    DocumentTabs* m_tabs;
    QVector<PluginRecord> m_plugins;
    TrustPrompt m_prompt;
    int m_counter = 0;
    std::map<int, Run*> m_runs;
};
