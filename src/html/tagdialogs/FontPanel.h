#pragma once
// The font dialog "pFont": a text formatted with a font face, size and colour and optionally
// bold, italic, underlined and struck out, with a live preview; or, for a re-edited font tag,
// only its new start tag.
#include "html/tagdialogs/TagPanel.h"
#include "html/tagdialogs/TagReEdit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

class FontPanel : public TagPanel
{
    Q_OBJECT
public:
    FontPanel(InputPanelHost& host, const TagDialogContext& context);

    // `reEdited` is set for a re-edited font tag, whose values replace the remembered ones.
    void open(const QString& caption, const tagReEdit::FontValues* reEdited);
    tagCode::FontState state() const;
    // The preview's point size for a size list position; 0 hides the preview.
    static int previewPointSize(int position);

    QComboBox* faceList() const { return m_face; }
    QComboBox* sizeList() const { return m_size; }
    QLineEdit* colourField() const { return m_colour; }
    QPlainTextEdit* textField() const { return m_text; }
    QPlainTextEdit* preview() const { return m_preview; }

protected:
    void accept() override;

private:
    // The list item `value` selects, put first (and reported) when the list lacks it.
    void selectOrAdd(QComboBox* list, const QString& value, int message, bool& added);
    void checkColour();
    void updatePreview();

    QPlainTextEdit* m_text;
    QComboBox* m_face;
    QComboBox* m_size;
    QLineEdit* m_colour;
    QCheckBox* m_lineEnds;
    QLineEdit* m_lineEndCode;
    QCheckBox* m_styles[4];
    QGroupBox* m_previewGroup;
    QPlainTextEdit* m_preview;
    bool m_faceAdded = false;
    bool m_sizeAdded = false;
    bool m_colourIsName = false;

    // Kept while the program runs; the OK stores the dialog's values.
    struct Remembered
    {
        QString face = QStringLiteral("Tahoma");
        QString size = QStringLiteral("2");
        QString colour = QStringLiteral("000000");
        bool lineEnds = true;
        bool styles[4] = {false, false, false, false};
    } m_remembered;
};
