#pragma once
// "Karaktertábla...": the panel "pKarakter" of the input dialog. Its grid offers the characters
// of the legacy code page; OK puts the chosen one in as a numeric character reference, or, on
// the symbol-font page (shown only where that font is installed), in a font tag of that font.
#include "core/panels/InputPanel.h"

class MarkupInserter;
class PanelRegistry;
class QLabel;
class QRadioButton;
class QTableWidget;
class TemplateInsertion;

class CharacterPanel : public InputPanel
{
    Q_OBJECT
public:
    CharacterPanel(InputPanelHost& host, MarkupInserter& markup, TemplateInsertion& templates);

    // Fills the grid from the code page and runs the dialog.
    void run(const QString& caption);
    // The symbol font of the second page; empty when none is installed.
    static QString symbolFont();

    // The character chosen last; empty before a choice.
    QString chosenCharacter() const;
    // OK: nothing without a choice; else the dialog closes and the code goes in.
    void insertChosen();

    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    bool readsSelectedTag() const override { return false; }
    void closing() override;

private:
    void fill(QTableWidget* grid);
    void showPage(bool symbols);
    void showCurrent(QTableWidget* grid);

    MarkupInserter& m_markup;
    TemplateInsertion& m_templates;
    QRadioButton* m_plain;
    QRadioButton* m_symbols;
    QTableWidget* m_grid;
    QTableWidget* m_symbolGrid;
    QLabel* m_chosen;
    QLabel* m_warning;
};

void registerCharacterPanel(PanelRegistry& registry, MarkupInserter& markup, TemplateInsertion& templates);
