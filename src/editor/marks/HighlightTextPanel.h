#pragma once
// The highlight-style panel "pHighlightText": the named styles the editor marks words with,
// drawn in their own colours; a style's font colour, background, name, font style and the one
// active style are edited here, styles are added, removed or reset to the built-in ones, and the
// automatic marking of the word at the caret is switched with its delay.
#include "core/panels/InputPanel.h"

#include <array>
#include <functional>

class HighlightStyles;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class HighlightTextPanel : public InputPanel
{
    Q_OBJECT
public:
    // `askName` asks for a style name (empty on cancel); `pickColour` for a colour (-1 on cancel).
    using AskName = std::function<QString(const QString& caption, const QString& current)>;
    using PickColour = std::function<int(int current)>;
    HighlightTextPanel(InputPanelHost& host, HighlightStyles& styles, quint32 themeForeground);

    void setAskName(AskName ask) { m_askName = std::move(ask); }
    void setPickColour(PickColour pick) { m_pickColour = std::move(pick); }

    QListWidget* list() const { return m_list; }
    void selectStyle(const QString& name);
    QString selectedStyle() const;

    void addStyle();            // "Új kiemelés felvétele"
    void removeSelected();      // "Aktuális törlése"
    void renameSelected();      // the name label
    void pickColour(bool font); // the colour labels
    void makeSelectedActive();  // double click, the "Aktív" radio
    void resetStyles();         // "Alapértékek", after asking
    void closePanel();          // "bezar": stores the automatic marking and its delay
    // The delay field's text as it is stored: its low byte, 0 (or no number) becoming 5.
    static int storedDelay(const QString& text);

    void prepareToShow() override;

private:
    void fillList(const QString& select);
    void showStyle(); // the group shows the selected style
    void writeFontStyle();

    HighlightStyles& m_styles;
    quint32 m_themeForeground;
    AskName m_askName;
    PickColour m_pickColour;
    QListWidget* m_list;
    QGroupBox* m_group;
    QPushButton* m_fontColour;
    QPushButton* m_background;
    QPushButton* m_name;
    std::array<QCheckBox*, 4> m_fontStyle{};
    QRadioButton* m_active;
    QCheckBox* m_auto;
    QLineEdit* m_delay;
    bool m_showing = false; // the boxes are being set from a style: their handler waits
};

class PanelRegistry;
void registerHighlightTextPanel(PanelRegistry& registry, HighlightStyles& styles, std::function<quint32()> themeForeground);
