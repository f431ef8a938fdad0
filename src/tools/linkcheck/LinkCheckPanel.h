#pragma once
// The link checker's dock `tool_linkcontrol`: one tree entry per checked document (`tvlc`),
// grouped by language and by tag or marker, each link with its status and size; the tool bar
// starts, aborts and restarts checks, holds the base of relative links (`lst_linkcontrol`),
// downloads the good links of a branch and exports the tree as text. The dock's contents are
// made when it is first shown or a check starts.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>

#include "core/widgets/LazyDockWidget.h"
#include "tools/linkcheck/LinkCheckRun.h"

class ActionRegistry;
class ActiveDocument;
class DocumentOpener;
class QComboBox;
class QStandardItem;
class QStandardItemModel;
class QToolBar;
class QTreeView;

class LinkCheckPanel : public LazyDockWidget
{
    Q_OBJECT
public:
    // What every tree entry carries, beside its caption.
    enum Role {
        LevelRole = Qt::UserRole + 1, // 3 document, 0 group, 1 tag or marker, 2 link
        StateRole,                    // linkcheck::State
        KeyRole,
        PlaceRole, // "offset|length" from the document's start
        FileRole,
        StatusRole,
        PositionRole,
        ErrorsRole,
        LinksRole,
        SizeRole,
    };

    LinkCheckPanel(QWidget* parent, ActionRegistry& actions, ActiveDocument& document, DocumentOpener& opener);

    // These two make the contents.
    QTreeView* tree() const
    {
        contents();
        return m_tree;
    }
    QComboBox* baseBox() const
    {
        contents();
        return m_base;
    }
    QStandardItemModel* model() const { return m_model; }
    // Checks the active document (its selection when there is one); false when it did not start.
    bool checkActiveDocument();
    // Checks a text of a document; false when a check of that document still runs.
    bool check(const QString& fileName, const QString& text, const QString& base, bool selection = false, int selectionStart = 0);
    QStandardItem* documentEntry(const QString& fileName) const;
    bool isRunning(const QString& fileName) const;
    // The tree or one branch as indented text.
    QString exportText(const QModelIndex& from) const;
    // The ok links below an entry (each once), or the entry's own when it is an ok link.
    QStringList goodLinks(const QModelIndex& index) const;
signals:
    // A link's details asked for: the popup window's address page shows them. Without a
    // receiver a box tells them.
    void addressDetailsRequested(const QString& address);
    void runFinished(const QString& fileName);

protected:
    QWidget* makeContents() override;

private:
    struct RunState;
    void addCommands();
    void fillToolBar();
    void linkFound(RunState* run, int index, const linkcheck::FoundLink& link);
    void linkChecked(RunState* run, int index, const QString& status, std::optional<qint64> size);
    void runEnded(RunState* run, bool stopped);
    void refreshIcon(QStandardItem* item) const;
    void jumpToEntry(const QModelIndex& index);
    void restartOrAbort();
    void downloadGoodLinks();
    QString defaultBase() const;
    QModelIndex current() const;

    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    QToolBar* m_bar = nullptr;
    QComboBox* m_base = nullptr;
    QTreeView* m_tree = nullptr;
    QStandardItemModel* m_model = nullptr;
    QHash<QString, RunState*> m_runs; // by file name, while running
};
