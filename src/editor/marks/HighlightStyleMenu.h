#pragma once
// The highlight submenu's style items: one per style at the top, the newest first, checked
// for the active style when the menu opens; choosing one makes it the active style.
#include <QObject>

class QAction;
class QMenu;
class HighlightStyles;

class HighlightStyleMenu : public QObject
{
    Q_OBJECT
public:
    // The styles already stored get their items at once.
    HighlightStyleMenu(QMenu* menu, HighlightStyles& styles, QObject* parent = nullptr);

    // The style items, top first.
    QList<QAction*> styleItems() const;

signals:
    // A style item was chosen; the style is the active one already.
    void styleChosen(const QString& name);

private:
    void add(const QString& name);
    QAction* itemOf(const QString& name) const;
    void refreshChecks();

    QMenu* m_menu;
    HighlightStyles& m_styles;
};
