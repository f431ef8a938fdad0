#pragma once
// The pattern browser "pPatterns": the kinds of the "Patterns" folder, the files of one kind,
// a text and a rendered preview; files are opened, renamed and deleted here, and one is picked
// to start a new document from.
#include "core/panels/InputPanel.h"

class DocumentOpener;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QTextBrowser;

class PatternBrowserPanel : public InputPanel
{
    Q_OBJECT
public:
    PatternBrowserPanel(InputPanelHost& host, DocumentOpener& opener);

    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    bool keyPressed(QKeyEvent* event) override;

    // Shows the browser; the chosen file's full path, empty when nothing was picked.
    QString choose(const QString& caption);
    // The previewed text of the chosen file (empty when it was not previewed).
    QString previewedText() const { return m_previewed; }

    // The kinds again from the folder.
    void refreshKinds();
    void showKind(int index);
    QComboBox* kindList() const { return m_kinds; }
    QListWidget* fileList() const { return m_files; }
    // The selected entry's full path ("" without a selection).
    QString selectedPath() const;
    bool renameSelected(const QString& newName);
    bool deleteSelected(bool ask = true);
    // "Megnyitás": picks the selected file when it exists and closes the dialog.
    bool pickSelected();

private:
    void selectionChanged();
    void askRename();

    DocumentOpener& m_opener;
    QComboBox* m_kinds = nullptr;
    QListWidget* m_files = nullptr;
    QCheckBox* m_previewOn = nullptr;
    QWidget* m_previewArea = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QTextBrowser* m_page = nullptr;
    QString m_extension;
    QString m_previewed;
    QString m_chosen;
};
