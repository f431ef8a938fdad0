#pragma once
// The run menu `mi_runs`: the active document in the default program (F5), in each test program
// (F6, F7 for the first two), in all of them, and the settings of the list. Least form of the
// preview's run commands: only saved documents run, each program gets the file as one argument.
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class TfrmMain;

class RunMenu : public QObject
{
    Q_OBJECT
public:
    RunMenu(TfrmMain* main, QMenu* menu);

    // `FuttatMenuFrissit`: rebuilds the menu from the test-program list.
    void FuttatMenuFrissit(const QStringList& testers);
    // `ProgramFuttat`: Tag 1 the default program, 2 the options page of the list, 0 the program
    // named by the item's hint.
    void ProgramFuttat(QAction* item);
    void ProgramFuttatOsszes();
    // "firefox.exe" -> "Firefox".
    static QString FileNev(const QString& path);

    QMenu* menu() const { return m_menu; }

private:
    bool run(const QString& program);
    QString runnableFile() const;

    TfrmMain* m_main;
    QMenu* m_menu;
    QStringList m_testers;
};
