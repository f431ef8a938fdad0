#pragma once
// The script converter "pScriptKonvert": a five-page wizard that turns plain script files into
// library scripts. Page 0 takes the source files and the defaults for all of them, page 1 the
// properties of each file in a grid, page 2 the target, page 3 shows the progress, page 4 the end.
#include "core/panels/InputPanel.h"
#include "html/scripts/ScriptConverter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

class ScriptConverterPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit ScriptConverterPanel(InputPanelHost& host);

    // Page 0 with next enabled and previous disabled; the source list keeps its lines.
    void start();
    void setSources(const QStringList& paths);
    QStringList sources() const;
    // The wizard's steps; false when a step stayed on its page.
    bool next();
    void previous();
    int page() const;
    // The end page's "Forráskód tallózó ablak megnyitása" was chosen: the library list follows.
    bool listAsked() const { return m_listAsked; }

    // A default value box (version, browsers, source, category) and its value.
    void setDefault(QCheckBox* box, const QString& value);
    QCheckBox* defaultBox(const char* name) const;
    QTableWidget* grid() const { return m_grid; }
    QComboBox* typeBox() const { return m_type; }
    QRadioButton* besideSourceButton() const { return m_besideSource; }
    QCheckBox* deleteSourcesBox() const { return m_deleteSources; }

private:
    QWidget* buildSourcePage();
    QWidget* buildGridPage();
    QWidget* buildTargetPage();
    QWidget* buildProgressPage();
    QWidget* buildDonePage();
    void showPage(int page);
    void sourcesChanged();
    void addSources();
    void removeSourceAtCaret();
    void askDefault(QCheckBox* box);
    static QString defaultOf(const QCheckBox* box);
    scriptConverter::Defaults defaults() const;
    void fillGrid(const QList<ScriptRecord>& rows);
    QList<ScriptRecord> gridRows() const;
    void selectCell(int row, int column);
    void showCurrentSource();
    bool convert();

    QStackedWidget* m_pages = nullptr;
    QGroupBox* m_sourceGroup = nullptr;
    QPlainTextEdit* m_sourceList = nullptr;
    QCheckBox* m_nameFromFile = nullptr;
    QCheckBox* m_dateFromFile = nullptr;
    QList<QCheckBox*> m_valueBoxes; // version, browsers, source, category
    QTableWidget* m_grid = nullptr;
    QCheckBox* m_viewSource = nullptr;
    QPlainTextEdit* m_sourceView = nullptr;
    QComboBox* m_type = nullptr;
    QRadioButton* m_toLibrary = nullptr;
    QRadioButton* m_besideSource = nullptr;
    QCheckBox* m_deleteSources = nullptr;
    QProgressBar* m_gauge = nullptr;
    QLabel* m_progressLabel = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    bool m_listAsked = false;
};
