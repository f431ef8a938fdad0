#pragma once
// "Aktuális stílusú szövegek kezelése...": the panel "pActualStyle" of the input dialog, which
// chooses what to do with every piece of the document painted in the style at the caret (show
// it, copy it, take it out) and how to group the pieces, and the command that runs it.
#include "core/panels/InputPanel.h"
#include "editor/commands/StyleTextCollector.h"

class ActiveDocument;
class DocEditor;
class PanelRegistry;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
struct TokenAttribute;

class StyleTextPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit StyleTextPanel(InputPanelHost& host);

    StyleTextOptions options() const;
    void setOptions(const StyleTextOptions& options);
    // Shows the style's colours and font in the sample label.
    void showStyle(const TokenAttribute& attribute);

    // The command on `editor` (the document of `fileName`): nothing without a file name, a
    // text, a caret past the start or a highlighter; no style at the caret says so. With
    // `ask` the panel runs modally first and only OK goes on; without, its current choices apply.
    void run(DocEditor* editor, const QString& fileName, const QString& caption, bool ask = true);

    // The collection itself, public for tests: the outputs the options ask for.
    static StyleTextResult collect(DocEditor* editor, int style, const QString& fileName, const StyleTextOptions& options,
                                   const QString& caption);

    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    QLabel* m_sample;
    QCheckBox* m_toDisplay;
    QCheckBox* m_toClipboard;
    QCheckBox* m_remove;
    QRadioButton* m_runTogether;
    QRadioButton* m_perLine;
    QRadioButton* m_eachPiece;
    QCheckBox* m_numbering;
    QLineEdit* m_numberSeparator;
    QCheckBox* m_separatorOn;
    QLineEdit* m_separator;
    bool m_accepted = false;
};

// The panels of the editor area's text commands: texts of one style and accent conversion.
void registerEditCommandPanels(PanelRegistry& registry, ActiveDocument& document);
