#pragma once
// The colour picker: drag from the swatch over any pixel of the screen to take its colour, or
// take the colour code selected in the document; OK gives the code in the chosen format.
#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;

class ColourPickerDialog : public QDialog
{
    Q_OBJECT
public:
    // `caption`: the command's caption without "..." and "&".
    ColourPickerDialog(const QString& caption, QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return m_colour; }
    QString code() const;
    int formatIndex() const;
    void setFormatIndex(int index);
    bool addToOwnColours() const;
    void setAddToOwnColours(bool on);
    bool useSelection() const;
    void setUseSelection(bool on);
    // The document's selection, taken while "Kijelölt színkód használata" is ticked.
    void setSelectionText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeSelection();
    void showCode();

    QString m_caption;
    QString m_selection;
    QColor m_colour{Qt::black};
    QFrame* m_swatch = nullptr;
    QCheckBox* m_add = nullptr;
    QCheckBox* m_selected = nullptr;
    QComboBox* m_format = nullptr;
    bool m_dragging = false;
};
