#pragma once
// The translation editor ("frmtranslate"): the texts collected from the program's windows beside
// the translation being made, applied to the running main window as they are committed, and
// kept in a language file. The source is the built-in Hungarian texts or another language file.
#include <QVector>
#include <QWidget>
#include <functional>

#include "tools/translation/LanguageFile.h"

class QCheckBox;
class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTimer;

// The program's windows as the translation editor works on them; the program windows provide it.
class TranslationTargets
{
public:
    virtual ~TranslationTargets() = default;
    // Makes every window not made yet, so that its texts are collected.
    virtual void createAllWindows() = 0;
    // The collected rows: window, component, caption, hint, lines.
    virtual QVector<QStringList> collectedRows() = 0;
    // Puts one row's texts on the main window; false when it has no such component.
    virtual bool apply(const LanguageRow& row) = 0;
};

class TranslationWindow : public QWidget
{
    Q_OBJECT
public:
    TranslationWindow(QWidget* owner, TranslationTargets& targets);

    // Fills the grids from the collected texts and loads the source and the destination.
    void start();
    bool loadSource();
    bool loadDestination();
    // `prompt`: a request of the user, which says what is missing; false when nothing was written.
    bool save(bool prompt);
    // Moves to the next cell whose source has a text and whose translation has none.
    void nextUntranslated();
    // Applies the current row to the main window.
    bool commitCurrentRow();

    // The grids of the windows' components.
    QTableWidget* sourceGrid() const { return m_grids.first().source; }
    QTableWidget* translationGrid() const { return m_grids.first().target; }
    // The grids of the numbered text tables, by section ("Messages", "Texts", "Words").
    QTableWidget* tableSourceGrid(const QString& section) const;
    QTableWidget* tableTranslationGrid(const QString& section) const;
    // Shows a tab of both notebooks: 0 the components, then the text tables.
    void showTab(int index);
    QPlainTextEdit* translationMemo() const { return m_memo2; }
    QLineEdit* destinationEdit() const { return m_destination; }
    QString statusText() const;
    // The colour class of a translation cell: 0 plain, 1 warning (a "%s", "|" or "&" of the
    // source is missing), 2 error (not translated), 3 no source.
    static int cellState(const QString& source, const QString& translation);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One tab's pair of grids: the source and the translation of the same rows.
    struct GridPair
    {
        QString section; // empty for the components, else the text table's section
        QTableWidget* source = nullptr;
        QTableWidget* target = nullptr;
    };
    bool loadFile(const QString& path, bool translation);
    // Puts a translation row on the running program: a component's texts or a table's line.
    bool applyRow(const GridPair& pair, int row);
    void selectCell(int row, int column);
    void paintRow(const GridPair& pair, int row);
    void moveCell(int dRow, int dColumn);
    void storeSettings();
    void setStatus(const QString& text);
    QVector<LanguageRow> translationRows() const;

    TranslationTargets& m_targets;
    QStackedWidget* m_pages = nullptr;
    QVector<GridPair> m_grids;
    int m_tab = 0;
    // The pair of the shown tab.
    QTableWidget* m_source = nullptr;
    QTableWidget* m_target = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPlainTextEdit* m_memo2 = nullptr;
    QLabel* m_status = nullptr;
    QRadioButton* m_builtIn = nullptr;
    QRadioButton* m_fromFile = nullptr;
    QLineEdit* m_sourceFile = nullptr;
    QLineEdit* m_destination = nullptr;
    QCheckBox* m_autoSave = nullptr;
    QLineEdit* m_interval = nullptr;
    QCheckBox* m_autoCommit = nullptr;
    QCheckBox* m_wordWrap = nullptr;
    QTimer* m_timer = nullptr;
    bool m_sourceLoaded = false;
    bool m_destinationLoaded = false;
    bool m_edited = false;
    bool m_selecting = false;
};
