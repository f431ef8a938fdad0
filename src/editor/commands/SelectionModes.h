#pragma once
// The selection modes (mi_selnormal, mi_selhoriz, mi_selverti): the checked one holds for every
// document editor, those made later included.
#include <QList>
#include <QObject>
#include <QPointer>

#include "editor/control/SelectionMode.h"

class ActionRegistry;
class DocEditor;
class ActiveDocument;

class SelectionModes : public QObject
{
public:
    SelectionModes(ActionRegistry& actions, ActiveDocument& active, QObject* parent = nullptr);

    // A document's editor: it takes the mode in force now and every mode chosen later.
    void attach(DocEditor* editor);
    SelectionMode mode() const { return m_mode; }

private:
    void choose(SelectionMode mode);

    ActiveDocument& m_active;
    SelectionMode m_mode = SelectionMode::Normal;
    QList<QPointer<DocEditor>> m_editors;
};
