#pragma once
// The text comparer: a tab of the document page control holding two editors side by side,
// each under a title, for texts typed or pasted in to look at next to each other. The editors
// take the program's editor settings.
#include <QWidget>

class DocEditor;

class TextComparerTab : public QWidget
{
    Q_OBJECT
public:
    explicit TextComparerTab(QWidget* parent = nullptr);

    // "<Szövegösszehasonlító>": the tab's caption, which the tab list keeps.
    static QString caption();
    DocEditor* leftEditor() const { return m_left; }
    DocEditor* rightEditor() const { return m_right; }

private:
    DocEditor* m_left = nullptr;
    DocEditor* m_right = nullptr;
};
