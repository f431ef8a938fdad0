#pragma once
// The anchors the link dialogs offer: those of the table editor's cells and of the active
// document, or of a recorded text when its tab is not the active one.
#include <QStringList>

class MainWindow;

class AnchorList
{
public:
    explicit AnchorList(MainWindow& window) : m_window(window) {}

    void jumpToAnchor();
    QStringList anchorList() const { return m_anchors; }
    void setAnchorRecord(const QString& text, int tab)
    {
        m_anchorText = text;
        m_anchorTab = tab;
    }

private:
    MainWindow& m_window;
    QStringList m_anchors;
    QString m_anchorText;
    int m_anchorTab = -1;
};
