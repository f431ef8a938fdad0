#pragma once
// "Vágólaptartalom speciális felhasználása..." (mi_clipbrd8): the clipboard's content (a copied
// file, text or a picture) saved as a file where the clipboard-save panel says, and HTML code
// referring to it put into the document when asked.
#include <QObject>

class MarkupInsertion;
class UsedActionsHistory;
class WindowHost;

class ClipboardSaveCommand : public QObject
{
public:
    // `markup` may be nullptr: then no code goes into the document.
    ClipboardSaveCommand(WindowHost& host, MarkupInsertion* markup, QObject* parent = nullptr);

    // The used-actions history the command records itself in; nullptr: none.
    void setUsedActions(UsedActionsHistory* history) { m_usedActions = history; }
    void run();

private:
    WindowHost& m_host;
    MarkupInsertion* m_markup;
    UsedActionsHistory* m_usedActions = nullptr;
};
