#pragma once
// The documents of the main window: the page control of tabs, the per-document properties,
// the tab list, reading files into editors, loading, opening, dropping, the reopen list and
// lock files. The main window owns one and forwards its commands here; everything runs on
// the main thread.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "documents/DocLocks.h"
#include "documents/DocProperties.h"
#include "documents/ReopenList.h"
#include "documents/TabList.h"
#include "documents/TextReader.h"

class DocEditor;
class DocTabSheet;
class QMenu;
class QTabWidget;
class QWidget;

class DocumentTabs : public QObject
{
    Q_OBJECT
public:
    // `hatter` is shown instead of the page when no tab exists (may be null).
    DocumentTabs(QTabWidget* page, QWidget* hatter, QObject* parent = nullptr);
    ~DocumentTabs() override;

    QTabWidget* page() const { return m_page; }
    DocProperties& hsty() { return m_hsty; }
    TabList& tabList() { return m_tabList; }
    ReopenList& reopen() { return m_reopen; }
    OwnLocks& locks() { return m_locks; }

    // ---- Look-ups
    DocEditor* Html(int tab = -1) const;
    DocEditor* HtmlP(int tab, const QString& fileName = QString()) const;
    DocTabSheet* sheet(int tab) const;
    int GetPageIndexfromHtml(const QString& fileName) const;
    DocEditor* HtmlfromHtmlHint(const QString& fileName) const;
    int BevanToltve(const QString& fileName) const;
    QString LoadedFiles(bool fromTabs, const QString& mask) const;
    bool GetActualFileContent(const QString& fileName, QString& text) const;
    static bool isNewFile(const QString& name);
    bool isHtml(bool asDialog, int needSelection, bool check, bool checkReadOnly, int tab, bool mustBeSaved) const;
    bool isHtml2(int needSelection) const { return isHtml(true, needSelection, true, true, -1, false); }
    bool HtmlSave() const;
    // The text commands work on: the selection (or, with wholeIfNone, the whole text).
    QString KijeloltKod(bool wholeIfNone) const;
    QString KijeloltKodType(int kind, const QString& fallback) const;
    void Focus(bool force);

    // ---- Per-document properties bound to tabs
    void hstyBe(const QString& fileName, const QString& highlighter, int encodingCode, const QString& encodingText, int tab);
    QString hstyEncKI(int tab, const QString& fileName = QString());
    bool hstyEncBe(const QString& encoding, int tab, const QString& fileName = QString());
    QString GethstyEndLine();
    void sginfoBe(const QString& fileName);
    QString sginfoKi(const QString& fileName, int column) const;
    // Captions the encoding, line-end and code-page items show (mi_enc, mi_endchar, mi_codepage).
    std::function<void(const QString& enc, const QString& eol, const QString& codePage)> captionsChanged;

    // ---- Tabs
    void SetPageVisible(bool hide);
    void PageChangeRun(bool checkChanged, int tab, int highlighterFlag);
    int CreateNewTabSheet(const QString& fileName, const QString& caption = QString());
    bool TablistRefresh(int tab, int mode, int number = -1);
    void PageTabActivate(const QString& entry, bool flag = true);
    void closeTab(int tab);
    int mihighsTag() const { return m_mihighsTag; }
    void setMihighsTag(int t) { m_mihighsTag = t; }
    QString lastActiveDocument() const { return m_lastActive; }

    // ---- Reading
    QString readError() const { return m_readError; }
    // ReloadFile: mode 1 read, 2 re-read every editor of the file's tab, 3 the plain reader.
    bool ReloadFile(const QString& fileName, int mode, bool silent, const QString& lockName, DocEditor* editor,
                    bool testOnly, int tab, const QString& encoding, bool checkLock, QString* text = nullptr);
    // For workers: no grid, no messages. maxBytes 0 = whole file; negative = nothing.
    // A file that cannot be read gives an empty text and, when asked, the reason in `error`.
    static QString ReloadFilefromThread(const QString& fileName, QString& encoding, qint64 maxBytes, QString* error = nullptr);
    // Files from this size on are read and decoded beside the window, which stays responsive.
    static qint64 backgroundReadThreshold;

    // ---- Loading
    struct LoadOptions
    {
        QChar kind = QLatin1Char(' ');
        QString initialText;
        bool markModified = false;
        bool activate = true;
        bool addToReopen = true;
        QString caption;
        bool intoActiveTab = false;
        bool keepTabChildren = false;
        bool shiftPlain = true;
    };
    int UjBetolt(const QString& fileName, const LoadOptions& o);
    int UjBetoltPageChange(const QString& fileName, QChar kind, const QString& initialText = QString(),
                           bool markModified = false, const QString& saveName = QString(), const QString& caption = QString());
    struct Position
    {
        int selStart = 0;
        QString lineText;
        qint64 line = -1;
        int column = -1;
        QString lineStart;
        bool replace = false;
        QString replacement;
        bool atColumn = false;
        QColor activeLineColor;
    };
    bool BevanToltveRaugrik(const QString& fileName, const Position& pos, bool show = true,
                            bool reportMissing = true, bool addToReopen = true, bool intoActiveTab = false);
    bool BevanToltveRaugrik(const QString& fileName);
    void goToPosition(const Position& pos);
    QString aFileNameWithLineIndex(const QString& name, int mode, bool wantAnchor, bool keepHash);

    // ---- Hand-over, dropping, opening
    void DropFiles(const QList<QUrl>& urls, int mode);
    void OpenPassedFile(const QString& name, int mode);
    void OpenFileAll(const QString& name);
    void mi_open2Execute();
    bool BetoltBalrol(const QString& fileName, bool restoreCaret, const QString& searchText);
    void newDocument(QChar kind, const QString& folder = QString());
    // Chooses files to open (the open dialog); tests replace it.
    std::function<QStringList(const QString& startFolder)> chooseFiles;

    // OpenRemoteDirectory: a "user@host:path" reference (or a working copy's path) starts a
    // connection (folder) or a download (file) in the file manager.
    bool OpenRemoteDirectory(const QString& name);
    static bool splitRemote(const QString& name, QString& user, QString& host, QString& path);
    QString remoteCopiesFolder() const;
    // The view state of an open document into its row (caret, scroll, selection, bookmarks).
    void storeViewState(DocEditor* e);
    void storeViewStates();
    // lst_patterns_Feltolt: the clip libraries ("Patterns/*.cde") as radio items of `menu`.
    static QStringList clipLibraryNames();
    void lst_patterns_Feltolt(QMenu* menu, const QString& select, const QString& inUse);

    // ---- Reopen list
    void setReopenMenus(QMenu* menu, QMenu* popup);
    void UjraNyitAdd(const QString& fileName, bool rebuild);
    bool UjranyitFrissit(bool markMissing, const QString& fileName);
    void UjranyitBetolt(const QString& entry);

    // ---- Lock files
    void CreateLockFile(const QString& fileName);
    void DeleteLockFile(const QString& fileName, bool force, QString& lockName);
    // At shutdown: the own locks of every open document go.
    void releaseLocks();

    // Hooks of other parts (empty: nothing happens).
    std::function<void(const QString& folder)> showFolder;           // the left file manager
    std::function<void(const QString& address, int mode)> webAddress; // the browser menu
    std::function<bool(const QString& name)> openRemote;            // OpenRemoteDirectory
    std::function<void(DocEditor*)> editorCreated;                  // events, context menu
    std::function<void()> openComparison;
    std::function<QString()> displaySelection;   // the display memo's selection (KijeloltKod)
    std::function<QString()> substituteText;     // a text operation's supplied text; null: none                           // the "<Szövegösszehasonlító>" entry
    std::function<void(const QString& name)> clipLibraryChosen;     // subclipItemsClick
    std::function<void()> statusChanged;                            // Change
    // Asks the key of a scrambled document in a field that shows no text; false when cancelled.
    std::function<bool(const QString& prompt, QString& key)> askKey;

signals:
    void tabActivated(int tab);
    // The active document's highlighter: caption (13 characters), hint and built-in code.
    void highlighterShown(const QString& caption, const QString& hint, int tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocEditor* makeEditor(DocTabSheet* sheet);
    void clearSheet(DocTabSheet* sheet);
    void showMissingPlaceholder(DocTabSheet* sheet, const QString& fileName);
    bool coreRead(const QString& file, bool silent, const QString& lockName, DocEditor* editor,
                  const QString& encoding, bool checkLock, QString* text);
    void restoreViewState(DocEditor* e, const QString& file);
    void onTabMoved(int from, int to);
    QString documentName(int tab) const;
    void info(const QString& text, int level = 0, bool asDialog = false) const;

    QPointer<QTabWidget> m_page;
    QPointer<QWidget> m_hatter;
    DocProperties m_hsty;
    QHash<QString, QString> m_sginfo;
    QStringList m_sginfoOrder;
    TabList m_tabList;
    ReopenList m_reopen;
    OwnLocks m_locks;
    QPointer<QMenu> m_reopenMenu, m_reopenPopup;
    QString m_readError;
    QString m_lastActive;
    int m_mihighsTag = -1;
    bool m_loading = false;
    bool m_tabChanging = false;
};
