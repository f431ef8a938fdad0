#pragma once
// The encoding menu of the active document: its items tick the document's encoding, a choice
// becomes the encoding of the next save, and after "Újraolvasás a megadottal" the next choice
// reads the file again in that encoding instead.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/commands/CommandId.h"
#include "utils/Encoding.h"

class ActionRegistry;
class QMenu;
class Document;
class DocumentRegistry;

class EncodingMenu : public QObject
{
    Q_OBJECT
public:
    struct Item
    {
        OwnedId<Area::Documents> command;
        Encoding encoding;
    };
    // The table's encoding commands, each with the encoding it stands for.
    static QList<Item> commandItems();

    // Handles the item commands and `reloadCommand` (switches, all of them); `menu` gives the
    // menu the reload command drops down, made when first needed.
    EncodingMenu(const ActionRegistry& commands, const QList<Item>& items, OwnedId<Area::Documents> reloadCommand,
                 std::function<QMenu*()> menu, DocumentRegistry& documents, QObject* parent = nullptr);

    // Ticks the item of `encoding` (none for an encoding without an item, or for none).
    void showEncoding(std::optional<Encoding> encoding);
    // An item was chosen.
    void choose(Encoding encoding);
    // "Újraolvasás a megadottal": after a yes to losing the changes of a modified document,
    // the next choice reloads. False when it was refused or there is no document.
    bool armReload();
    bool reloadArmed() const { return m_armed; }

signals:
    // The document's file is to be read again in the encoding (the choice after the reload
    // command); the menu ticks what the document holds afterwards.
    void reloadWanted(Document* document, Encoding encoding);

private:
    void setArmed(bool armed);
    void follow(Document* document);

    const ActionRegistry& m_commands;
    QList<Item> m_items;
    OwnedId<Area::Documents> m_reloadCommand;
    std::function<QMenu*()> m_menu;
    DocumentRegistry& m_documents;
    bool m_armed = false;
    QMetaObject::Connection m_followed;
};
