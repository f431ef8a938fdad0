#pragma once
// "HTML kód optimalizálás és titkosítás...": the panel "pTisztit" of the input dialog. Page 0
// gathers the sources and the options, the cleanup runs each source into the result grid (page
// 3, a double click compares a row in the browser), and the chosen rows are written (page 4),
// with ".bak" copies when asked, in each source's own encoding. With "Kijelölés" the selection
// of the active document is cleaned in place as one undo step.
#include <QList>

#include "core/panels/InputPanel.h"
#include "html/cleanup/CleanupFiles.h"
#include "html/cleanup/HtmlCleanupEngine.h"

class ActiveDocument;
class DocumentOpener;
class LangDefinitions;
class PanelRegistry;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

class CleanupWizardPanel : public InputPanel
{
    Q_OBJECT
public:
    CleanupWizardPanel(InputPanelHost& host, LangDefinitions& defs, ActiveDocument& document, DocumentOpener* opener,
                       RecordedEncoding recordedEncoding = {});
    ~CleanupWizardPanel() override;

    void prepareToShow() override;
    void closing() override;
    bool readsSelectedTag() const override { return false; }
    // Enter is the next button.
    PanelCommand enterCommand(Qt::KeyboardModifiers) const override { return {QStringLiteral("btnnext04Click"), QString()}; }

    // The options as the controls say.
    CleanupOptions options() const;
    void addSource(const QString& path);
    QStringList sources() const;
    int page() const;
    const QList<CleanupRow>& rows() const { return m_rows; }

    // The buttons.
    void next();
    void previous();
    void cancel();
    // A result's cleaned text on the preview page (the results grid's right-click menu).
    void previewRow(int row);

private:
    QWidget* buildOptionsPage();
    QWidget* buildCleanupOptions();
    QWidget* buildEncodingOptions();
    QWidget* buildProgressPage();
    QWidget* buildResultsPage();
    QWidget* buildWritePage();
    void showPage(int index);
    void runCleanup();
    void cleanSelection();
    void writeResults();
    void openWritten();
    void compare(int row);
    void deleteComparisonFiles();
    bool missingSourcesRemoved();
    void setStep(const QString& label);
    void showInPreview(const QString& text, const QString& caption);
    void showRowPath(QTableWidget* grid, const QString& path);
    CleanupHooks hooks();

    LangDefinitions& m_defs;
    ActiveDocument& m_document;
    DocumentOpener* m_opener;
    RecordedEncoding m_recordedEncoding;
    HtmlCleanupEngine m_engine;
    QList<CleanupRow> m_rows;
    QStringList m_comparisonFiles;
    bool m_cancelled = false;
    bool m_running = false;

    QStackedWidget* m_pages;
    QCheckBox* m_selection;
    QListWidget* m_sources;
    QList<QPushButton*> m_sourceButtons;
    QTabWidget* m_optionTabs;
    QLabel* m_step;
    QLabel* m_file;
    QProgressBar* m_gauge;
    QPlainTextEdit* m_preview;
    QGroupBox* m_previewGroup;
    QTableWidget* m_results;
    QTableWidget* m_written;
    QRadioButton* m_toFolder;
    QRadioButton* m_inPlace;
    QComboBox* m_target;
    QPushButton* m_next;
    QPushButton* m_previous;
    QPushButton* m_cancel;
};

void registerCleanupWizardPanel(PanelRegistry& registry, LangDefinitions& defs, ActiveDocument& document, DocumentOpener* opener,
                                RecordedEncoding recordedEncoding = {});
