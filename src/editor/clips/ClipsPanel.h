#pragma once
// The dockable clips panel "Kódsablonok" (tool_clips): the clip libraries in a combo box
// (lstclip), the clips of the loaded one in a grid (sgclip: activating character, name, first
// line), and the buttons of the fixed list and of automatic insertion. Double click or Enter
// inserts the clip; the right button opens the library file at the clip. The dock's contents
// are made when it first shows or something asks for its controls; until then it keeps what
// they are to show.
#include <QPointer>
#include <QStringList>

#include "core/widgets/LazyDockWidget.h"

class ClipLibrary;
class QAction;
class QComboBox;
class QTableWidget;
class QToolBar;

class ClipsPanel : public LazyDockWidget
{
    Q_OBJECT
public:
    explicit ClipsPanel(QWidget* parent = nullptr);

    // The two setting commands shown as buttons (mi_clip1, mi_clip2).
    void addCommands(QAction* fixedList, QAction* autoInsert);

    void setLibraries(const QStringList& names, const QString& current);
    // The grid empties (the row in use is remembered) while a library loads.
    void clearClips();
    // The library must stay until the next one shows (or the grid empties) while the contents
    // are not made: they fill from it.
    void showLibrary(const ClipLibrary& library);
    int currentEntry() const; // -1 when no clip row is current
    void setCurrentEntry(int entry);
    // The library the list shows chosen; empty when none. Makes nothing.
    QString currentLibrary() const;

    // These two make the contents.
    QComboBox* libraries() const
    {
        contents();
        return m_libraries;
    }
    QTableWidget* grid() const
    {
        contents();
        return m_grid;
    }

signals:
    void libraryChosen(const QString& name);
    void entryActivated(int entry);
    void sourceRequested(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QWidget* makeContents() override;

private:
    void fillGrid(const ClipLibrary& library);
    void sizeColumns();
    QComboBox* m_libraries = nullptr;
    QTableWidget* m_grid = nullptr;
    QToolBar* m_buttons = nullptr;
    // What the contents show, kept until they are made.
    QList<QPointer<QAction>> m_commands;
    QStringList m_names;
    QString m_chosen;                     // the list's current line, empty for none
    QString m_chosenTip;                  // the list's hint
    const ClipLibrary* m_shown = nullptr; // the grid's library
    int m_entry = -1;                     // the grid's current row
    int m_rememberedRow = -1;
    bool m_filling = false;
    bool m_simple = false;
};
