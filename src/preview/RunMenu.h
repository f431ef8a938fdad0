#pragma once
// The run menus: `mi_runs` of the main menu and the popup `pRun`. They run the active
// document in the default program (F5), in each test program (F6, F7 for the first two) or in
// all of them; `mi_runs` also opens the settings of the list. Both follow the test-program
// list. What runs is decided by RunTarget: a file the selection names, the document's own
// file, or a temporary copy of unsaved text in the program's private folder (never a file
// beside the user's document). Each program gets the file as one argument. The popup also
// shows pages the program made (the style manager's test page) in place of the document; the
// other areas reach this through TestPrograms.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/capabilities/TestPrograms.h"
#include "platform/DesktopEntries.h"

class DocumentTabs;
class ActiveDocument;
class FileJobRunner;
class PreviewCopies;
class ActionRegistry;
class QAction;
class QMenu;
class TestProgramList;

class RunMenu : public QObject, public TestPrograms
{
    Q_OBJECT
public:
    // `defaultRun` is the hidden F5 command the menu shows first.
    RunMenu(QMenu* menu, QAction* defaultRun, TestProgramList& programs, ActiveDocument& document, QObject* parent = nullptr);
    ~RunMenu() override;

    // TestPrograms
    QList<Program> programs() const override;
    bool openFile(const QString& line, const QString& file) override;
    void popupForPage(const QString& page, const QPoint& at) override;
    void discardPageCopy() override;
    // Shows `page` in `program` (empty: the default program) from a temporary ".htm" file of
    // the program's own. The file is written in the background and the program started when it
    // is there; false, with message 46 when the file could not be made.
    bool runPage(const QString& page, const QString& program);
    // Page writes and deletions under way or waiting (they run in the order asked for).
    int pageJobs() const;
    // What the popup's items show until cleared: a page's text in place of the document.
    void setPendingPage(const std::optional<QString>& page) { m_page = page; }

    // The command that saves the active document, for the options that save before a run.
    // How the active document is saved before a run, as its command does.
    void setSave(std::function<void()> save) { m_save = std::move(save); }
    // The default run's command (F5) runs the document with the default program.
    void serveDefaultRun(const ActionRegistry& actions);
    // The document tabs, whose active document's encoding the temporary copy is written in;
    // UTF-8 without them.
    void setDocumentTabs(DocumentTabs* tabs) { m_tabs = tabs; }
    // The address of the active browser tab; empty when the active tab is no browser tab.
    void setPageAddress(std::function<QString()> address) { m_pageAddress = std::move(address); }

    // `FuttatMenuFrissit`: rebuilds both menus from the test-program list.
    void rebuild(const QStringList& testers);
    // `ProgramFuttat`: Tag 1 the default program, 2 the options page of the list, 0 the program
    // named by the item's hint.
    void run(QAction* item);
    // `ProgramFuttatOsszes`: every test program in turn.
    void runAll();
    // `Futtatas`: the active document in `program`; empty: the desktop's default program.
    // False when nothing ran.
    bool runDocument(const QString& program);
    // "firefox.exe" -> "Firefox".
    static QString programCaption(const QString& path);

    QMenu* menu() const { return m_menu; }
    QMenu* popup() const { return m_popup.get(); }
    // The temporary copy the last run wrote; empty when none is left.
    QString runCopy() const { return m_runCopy; }
    // The copy goes when the program is active again, when the options ask for it.
    void deleteRunCopy();

signals:
    // The options at the category of word `word`, alone when `singlePage`.
    void optionsRequested(int word, bool singlePage);

private:
    void fill(QMenu* menu, bool withSettings, const QStringList& testers);
    // A trimmed tester line as the menus show it; `program` is what the line resolves to,
    // empty when it is not available. An available program's caption is the name and version
    // of its desktop entry once the entries are read, else programCaption.
    Program describe(const QString& line, const QString& program) const;
    // The lines of more than two characters, trimmed, in order.
    QList<Program> listed(const QStringList& testers) const;
    void markProgram(const Program& program);
    // Reading every desktop entry takes a while, so it waits until a menu first shows; the
    // available programs then get the names their entries give.
    void nameProgramsFromDesktop();
    bool open(const QString& target, const QString& program);
    bool hasTarget() const;
    bool runPageAddress(const QString& address, const QString& program);
    QString writeCopy(const QString& tempName, bool keepLinks);
    void reportCopyFailure(const QString& name, const QString& error);
    void readDesktopEntries() const;

    QMenu* m_menu;
    std::unique_ptr<QMenu> m_popup;
    QAction* m_defaultRun;
    QAction* m_popupDefault = nullptr;
    std::function<void()> m_save;
    TestProgramList& m_programs;
    ActiveDocument& m_document;
    QStringList m_testers;
    // Read once, when first needed.
    mutable QList<DesktopEntry> m_desktopEntries;
    mutable bool m_entriesRead = false;
    // The menus show the names the desktop entries give.
    bool m_namedFromDesktop = false;
    std::unique_ptr<PreviewCopies> m_copies;
    // After m_copies: gone first, waiting for a page write before the folder goes.
    std::unique_ptr<FileJobRunner> m_pageJobs;
    DocumentTabs* m_tabs = nullptr;
    std::function<QString()> m_pageAddress;
    QString m_runCopy;
    std::optional<QString> m_page;
};
