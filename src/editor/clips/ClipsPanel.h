#pragma once
// The dockable clips panel "Kódsablonok" (tool_clips): the clip libraries in a combo box
// (lstclip), the clips of the loaded one in a grid (sgclip: activating character, name, first
// line), and the buttons of the fixed list and of automatic insertion. Double click or Enter
// inserts the clip; the right button opens the library file at the clip.
#include <QDockWidget>

class ClipLibrary;
class QAction;
class QComboBox;
class QTableWidget;
class QToolBar;

class ClipsPanel : public QDockWidget
{
    Q_OBJECT
public:
    explicit ClipsPanel(QWidget* parent = nullptr);

    // The two setting commands shown as buttons (mi_clip1, mi_clip2).
    void addCommands(QAction* fixedList, QAction* autoInsert);

    void setLibraries(const QStringList& names, const QString& current);
    // The grid empties (the row in use is remembered) while a library loads.
    void clearClips();
    void showLibrary(const ClipLibrary& library);
    int currentEntry() const; // -1 when no clip row is current
    void setCurrentEntry(int entry);

    QComboBox* libraries() const { return m_libraries; }
    QTableWidget* grid() const { return m_grid; }

signals:
    void libraryChosen(const QString& name);
    void entryActivated(int entry);
    void sourceRequested(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeColumns();
    QComboBox* m_libraries;
    QTableWidget* m_grid;
    QToolBar* m_buttons;
    int m_rememberedRow = -1;
    bool m_filling = false;
    bool m_simple = false;
};
