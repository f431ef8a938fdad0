#pragma once
// Runs HTML Tidy on a document with a configuration of "Modules/Tidy" ("{name}.cfg"). A
// check-only configuration (setting 443) lists Tidy's messages as a block of the output list;
// any other one feeds the text (or the selection) through Tidy and puts the result back as one
// undo step, only when Tidy succeeded and wrote something. The work files live in a temporary
// folder of the program's own, never beside the document; Tidy is started with an argument
// list and runs while the window goes on.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class DocEditor;

class TidyRunner : public QObject
{
    Q_OBJECT
public:
    explicit TidyRunner(QObject* parent = nullptr);
    ~TidyRunner() override;

    // The Tidy program: the system's, unless a test points elsewhere.
    static QString& program();
    static bool isAvailable();
    // The folder of the configurations and the file of one.
    static QString configurationFolder();
    static QString configurationFile(const QString& name);
    // How a configuration is named on screen: the shipped ones ("checking", "indent") by their
    // Hungarian names, the user's own by their file names.
    static QString configurationCaption(const QString& name);
    // Whether the configuration only checks (its name stands in the blank-separated list).
    static bool isCheckOnly(const QString& configuration, const QString& checkOnlyList);
    // The arguments of a modifying run from the command template (setting 445): the template
    // is split into words first, then its "%s" are filled in order with the Tidy folder, the
    // configuration file, the message file, the output file and the input file, one value per
    // word. The first word names the program and is not returned.
    static QStringList modifyArguments(const QString& commandTemplate, const QString& folder, const QString& configFile,
                                       const QString& errorFile, const QString& outputFile, const QString& inputFile);

    struct Request
    {
        DocEditor* editor = nullptr;
        QString fileName; // what the output list names; may be a tab's caption
        QString configuration;
        bool keepNotes = false;
    };
    // Starts a run; false (with `error` set) when it could not be started.
    bool run(const Request& request, QString* error);
    int runningCount() const;

signals:
    // Tidy's messages of a run, a check's always, a modifying run's when it had any: the
    // block's lines, opening and closing lines included.
    void checked(const QStringList& block);
    // A modifying run changed nothing: why, in the user's words.
    void notApplied(const QString& reason);
    // A modifying run put its result into the editor.
    void applied(DocEditor* editor);

private:
    struct Job;
    void finish(Job* job, int exitCode, bool crashed);
    static QStringList block(const Job& job, const QStringList& lines);
    std::vector<std::unique_ptr<Job>> m_jobs;
};
