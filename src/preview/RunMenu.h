#pragma once
// The run menu `mi_runs`: the active document in the default program (F5), in each test program
// (F6, F7 for the first two), in all of them, and the settings of the list. Only saved documents
// run; each program gets the file as one argument. The menu follows the test-program list.
#include <QObject>
#include <QStringList>

class ActiveDocument;
class QAction;
class QMenu;
class TestProgramList;

class RunMenu : public QObject
{
    Q_OBJECT
public:
    // `defaultRun` is the hidden F5 command the menu shows first.
    RunMenu(QMenu* menu, QAction* defaultRun, TestProgramList& programs, ActiveDocument& document, QObject* parent = nullptr);

    // `FuttatMenuFrissit`: rebuilds the menu from the test-program list.
    void rebuild(const QStringList& testers);
    // `ProgramFuttat`: Tag 1 the default program, 2 the options page of the list, 0 the program
    // named by the item's hint.
    void run(QAction* item);
    // `ProgramFuttatOsszes`: every test program in turn.
    void runAll();
    // "firefox.exe" -> "Firefox".
    static QString programCaption(const QString& path);

    QMenu* menu() const { return m_menu; }

signals:
    // The options at the category of word `word`, alone when `singlePage`.
    void optionsRequested(int word, bool singlePage);

private:
    bool start(const QString& program);
    QString runnableFile() const;

    QMenu* m_menu;
    QAction* m_defaultRun;
    TestProgramList& m_programs;
    ActiveDocument& m_document;
    QStringList m_testers;
};
