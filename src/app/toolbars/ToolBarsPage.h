#pragma once
// The tool-bar page ("pToolBars") of the input dialog: one ticked line per customisable tool
// bar, "mentes" applies the ticks, "Alaphelyzet" puts every tool bar back. Enter saves.
#include <QWidget>

class QListWidget;
class QPushButton;
class ToolBarManager;

class ToolBarsPage : public QWidget
{
    Q_OBJECT
public:
    ToolBarsPage(ToolBarManager* bars, QWidget* parent = nullptr);

    // Fills "lsttoolbars" from the tool bars and selects the first line.
    void refill();
    void saveToolBarPage(bool reset);
    QListWidget* toolBarList() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ToolBarManager* m_bars;
    QListWidget* m_list;
};
