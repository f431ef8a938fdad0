/*
 * Keeps the encoding switches in step with the active document and decides what a choice does.
 * Normally a choice changes the document's encoding; once the reload command has armed the menu,
 * the next choice asks for a reload instead. Switching documents disarms it, and the ticks follow
 * the new document through its encodingChanged signal.
 */
#include "documents/menus/EncodingMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QMenu>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/TextFormat.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "utils/TextPlaces.h"

QList<EncodingMenu::Item> EncodingMenu::commandItems()
{
    return {{cmd::mienc1, {Encoding::Ansi, false}},   {cmd::mienc2, {Encoding::Utf8, true}},  {cmd::mienc3, {Encoding::Utf16Be, true}},
            {cmd::mienc4, {Encoding::Utf16Le, true}}, {cmd::mienc5, {Encoding::Utf8, false}}, {cmd::mienc6, {Encoding::Utf16Le, false}}};
}

EncodingMenu::EncodingMenu(const ActionRegistry& commands, const QList<Item>& items, OwnedId<Area::Documents> reloadCommand,
                           std::function<QMenu*()> menu, DocumentRegistry& documents, QObject* parent)
    : QObject(parent), m_commands(commands), m_items(items), m_reloadCommand(reloadCommand), m_menu(std::move(menu)), m_documents(documents)
{
    auto* group = new QActionGroup(this);
    // The optional kind lets every item be unticked, which is needed without a document or for an
    // encoding that has no item. A strictly exclusive group would hold on to its last tick.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const auto documentCommands = commands.forArea<Area::Documents>();
    for (const Item& item : std::as_const(m_items)) {
        commands.whenMade(item.command, this, [group](QAction* a) { group->addAction(a); });
        documentCommands.handle(item.command, this, [this, encoding = item.encoding] { choose(encoding); });
    }
    documentCommands.handle(m_reloadCommand, this, [this] { armReload(); });
    // Arming belongs to the document it was confirmed for; if it outlived a switch, the next
    // choice would reload another file.
    connect(&m_documents, &DocumentRegistry::activeChanged, this, [this](Document* d) {
        setArmed(false);
        follow(d);
    });
    // The signal reports only later changes, so the document that is already active is taken up
    // here.
    follow(m_documents.active());
}

void EncodingMenu::showEncoding(std::optional<Encoding> encoding)
{
    // The whole Encoding is compared, because UTF-8 and UTF-16 LE each have two items that differ
    // only in the flag. An empty optional equals no item and clears all ticks.
    for (const Item& item : std::as_const(m_items))
        m_commands.setChecked(item.command, item.encoding == encoding);
}

void EncodingMenu::choose(Encoding encoding)
{
    Document* d = m_documents.active();
    if (!d) {
        setArmed(false);
        return;
    }
    if (m_armed) {
        // Disarmed before the signal, so that a choice made while the reload runs is not taken for
        // another reload.
        setArmed(false);
        emit reloadWanted(d, encoding);
    } else {
        d->changeEncoding(encoding);
    }
    // What the document holds now, also when the reload failed or found another encoding.
    showEncoding(d->encoding());
}

bool EncodingMenu::armReload()
{
    Document* d = m_documents.active();
    if (!d) {
        setArmed(false);
        return false;
    }
    // An unmodified document is not asked about. A refusal still goes through setArmed, which also
    // unticks the command's switch.
    if (d->isModified() && nrv::messages().ask(fillPlaces(nrv::texts().message(28), {crlf()}), Question::YesNo) != Answer::Yes) {
        setArmed(false);
        return false;
    }
    setArmed(true);
    // Calling an empty std::function would throw, hence the test. With no menu to show, the
    // command stays armed and a choice made elsewhere still reloads.
    if (QMenu* menu = m_menu ? m_menu() : nullptr; menu && menu->isEnabled())
        menu->popup(QCursor::pos());
    return true;
}

// At most one document is followed: the former connection is cut first, or changes in a document
// left behind would move the ticks.
void EncodingMenu::follow(Document* document)
{
    // A save may change the encoding by itself (ANSI text that needs UTF-8): the tick follows.
    disconnect(m_followed);
    if (document)
        m_followed = connect(document, &Document::encodingChanged, this, [this, document] { showEncoding(document->encoding()); });
    showEncoding(document ? std::optional(document->encoding()) : std::nullopt);
}

// The flag changes only here, so it and the reload command's tick cannot drift apart.
void EncodingMenu::setArmed(bool armed)
{
    m_armed = armed;
    m_commands.setChecked(m_reloadCommand, armed);
}
