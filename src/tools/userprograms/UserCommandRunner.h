#pragma once
// Runs the user commands of the table by name. A plain command starts its program detached; a
// command "in thread" runs with its output followed into the output list, between a header and
// a closing line, with a stop button on the running-commands bar `tooluseractionsterm`, and
// with an optional buffer file that carries text to the program and its result back into the
// document. Arguments are built by usercommand::arguments: a placeholder's value is always an
// argument of its own, never text of a command line or of a shell's script.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <map>

#include "tools/userprograms/UserCommandArguments.h"

class ActiveDocument;
class DocEditor;
class QMainWindow;
class QToolBar;
class UserCommandProcess;
class UserCommandTable;

class UserCommandRunner : public QObject
{
    Q_OBJECT
public:
    UserCommandRunner(QMainWindow* window, UserCommandTable& table, ActiveDocument& document);
    ~UserCommandRunner() override;

    // `sgusrRun`: nothing happens without a command of that name. `parameters` replaces the
    // stored template when not empty.
    void run(const QString& name, const QString& parameters = QString());
    // A run asked for by a clicked text of a document: the text is the program's one argument,
    // and the command runs only after the user saw the command line and agreed.
    void runForDocumentText(const QString& name, const QString& text);
    // Every running command is stopped (the window closes).
    void stopAll();
    int runningCount() const { return int(m_runs.size()); }
    QToolBar* stopBar() const { return m_stopBar; }

    // The placeholders' values from an editor and its document's file name (empty for a
    // document never saved); nothing when there is no editor.
    static UserCommandContext contextOf(DocEditor* editor, const QString& fileName);
    // The buffer file's bytes for a text in the encoding "Auto", "Ansi", "UTF8", "UTF16LSB" or
    // "UTF16MSB" (any case); the Unicode forms with their byte-order mark.
    static QByteArray encodeBuffer(const QString& text, const QString& encoding);
    // The buffer file's text: a byte-order mark decides, else UTF-8 when it is valid, else the
    // legacy code page; line ends become "\n", the final one is dropped.
    static QString decodeBuffer(const QByteArray& bytes);
    // The buffer's result put into the editor as one undo step, by the content template: "$t"
    // the selection (the caret line when nothing is selected), "$l" the caret line, "$w" the
    // word at the caret, "$T" the whole text.
    static void applyBuffer(DocEditor* editor, const QString& contentTemplate, const QString& text);

signals:
    // Lines for the output list, and a request to show it.
    void outputLines(const QStringList& lines);

private:
    struct Run;
    void start(const QString& name, const QString& parameters, const QString* documentText);
    void startInThread(const QStringList& row, const QString& program, const QStringList& arguments, const QString& shownParameters);
    void finishRun(int number, bool stopped);
    QString lineColour(const QString& colour) const;
    bool confirmed(const QString& program, const QStringList& arguments);

    QMainWindow* m_window;
    UserCommandTable& m_table;
    ActiveDocument& m_document;
    QToolBar* m_stopBar = nullptr;
    int m_runCounter = 0;
    std::map<int, Run*> m_runs;
};
