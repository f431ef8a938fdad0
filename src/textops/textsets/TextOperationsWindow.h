#pragma once
// The window "frmtextoperations": builds, previews, runs, saves and deletes text-operation
// sets. Palettes of operations on the left, the set's steps on the right, the preview below.
// The window only edits; the host stores sets and runs them.
#include <QDialog>

#include "textops/textsets/TextOperationSets.h"

class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TextOperationsWindowHost
{
public:
    virtual ~TextOperationsWindowHost() = default;
    virtual const TextOperationSets& sets() const = 0;
    virtual bool operationExists(const QString& title) const = 0;
    // Palettes: (page caption, grid name, rows).
    struct Palette
    {
        QString caption, gridName;
        QList<TextSetStep> rows;
    };
    virtual QList<Palette> palettes() const = 0;
    // Runs the steps; with `preview` the input and result come back and nothing changes.
    // False when the run could not start (no document).
    virtual bool runSteps(const QList<TextSetStep>& steps, bool preview, QString* input, QString* result) = 0;
    // Stores the list form; false when refused.
    virtual bool storeSet(const QStringList& list) = 0;
    // The command using a shortcut, empty when it is free.
    virtual QString shortcutHolder(const QString& shortcut) const = 0;
    // F1: the help of the window's topic.
    virtual void openHelp() {}
    // The step of a stored line operation or conversion; nullopt when its action is gone.
    virtual std::optional<TextSetStep> actionStep(const QString& /*name*/) const { return std::nullopt; }
    // Right button on a line insert of the palette: its editing page.
    virtual void editLineInsert(const QString& /*actionName*/) {}
    // Right button on a user's replacement list ("||<row>"): its editing page.
    virtual void editReplacementList(const QString& /*code*/) {}
};

class TextOperationsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TextOperationsWindow(TextOperationsWindowHost& host, QWidget* parent = nullptr);

    // Palettes and chooser filled again from the host.
    void rebuildPalettes();
    void fillChooser();
    // Chooses a set by name ("<Új>" when empty or missing) and loads it.
    void choose(const QString& name);
    QString chosenName() const;

    // The steps shown, in order.
    QList<TextSetStep> steps() const;
    void addStep(const TextSetStep& step);
    void removeStep(int row);
    void swapSteps(int a, int b);

    // The buttons' work, callable without a click.
    bool run(bool preview);
    bool save(bool remove);

    static QString newItemText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void addFromPalette();
    void showInfoOf(QTableWidget* grid, int row);
    // Right button on a palette row: the editor of that entry where there is one.
    void editPaletteEntry(const TextSetStep& entry);

    TextOperationsWindowHost& m_host;
    QComboBox* m_chooser = nullptr;
    QLineEdit* m_name = nullptr;
    QKeySequenceEdit* m_hotKey = nullptr;
    QCheckBox* m_inMenu = nullptr;
    QCheckBox* m_inPaste = nullptr;
    QTabWidget* m_pages = nullptr;
    QList<QTableWidget*> m_palettes;
    QTableWidget* m_steps = nullptr;
    QPlainTextEdit* m_input = nullptr;
    QPlainTextEdit* m_result = nullptr;
    QString m_loadedKey;
    QPoint m_dragStart;
    int m_dragRow = -1;
};
