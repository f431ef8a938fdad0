/*
 * Builds the item list of a context menu from its kind number. The build method dispatches to one
 * helper per larger kind, and the helpers append items to a shared vector in display order.
 * Feature data comes through the nullable provider pointers, which are checked before use, so a
 * missing provider leaves its part out or its caption shorter. Nothing is executed here: an item
 * carries a command number, with the hint often holding the raw value behind a decorated caption,
 * or it is bound by name to an existing action.
 */
#include "editor/contextmenu/UniversalMenuModel.h"

#include "core/TextTables.h"
#include "core/commands/CommandIds.h"
#include "utils/TextPlaces.h"

namespace {

using Item = UniversalMenuItem;

// Sets the four common fields and leaves the others at their defaults; callers that need a name, a
// check mark or a sub-command set it on the returned item.
Item command(const QString& caption, const QString& hint, int cmd, const QString& icon = QString())
{
    Item item;
    item.caption = caption;
    item.hint = hint;
    item.command = cmd;
    item.icon = icon;
    return item;
}

QString wordText(int n)
{
    return nrv::texts().word(n);
}
QString generalText(int n)
{
    return nrv::texts().general(n);
}

// Steps -6 to +6 with a separator in the place of 0. The names are numbered without a gap because
// the separator does not advance the counter: -6 is 1, -1 is 6, +1 is 7 and +6 is 12.
void fontSizes(QVector<Item>& items)
{
    int counter = 0;
    for (int step = -6; step <= 6; ++step) {
        if (step == 0) {
            items << Item::separator();
            continue;
        }
        Item item = command(step > 0 ? QStringLiteral("+%1").arg(step) : QString::number(step), QString(), UniversalCommand::FontSize,
                            step > 0 ? QStringLiteral("zoom-in") : QStringLiteral("zoom-out"));
        item.name = QStringLiteral("_mifontsizeauto%1").arg(++counter);
        items << item;
    }
}

void userCommands(QVector<Item>& items, const UniversalMenuSources& s)
{
    if (!s.userCommands || !s.userCommands->userCommandsAvailable())
        return;
    const QStringList entries = s.userCommands->userCommands();
    for (int i = 0; i < entries.size(); ++i) {
        // The first entry is shown as it stands, the later ones in quotes inside general text 281.
        // The hint keeps the bare entry in both cases.
        const QString caption = i == 0 ? entries[i] : fillPlaces(generalText(281), QLatin1Char('"') + entries[i] + QLatin1Char('"'));
        items << command(caption, entries[i], UniversalCommand::UserCommand);
    }
}

void comments(QVector<Item>& items, const UniversalMenuSources& s)
{
    const QStringList values = s.languageBlocks ? s.languageBlocks->languageBlockValues() : QStringList();
    QStringList seen;
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].isEmpty() || seen.contains(values[i]))
            continue;
        seen << values[i];
        // The number is the position in the provider's list, counted from 0 and not closed up
        // after skipped values: "a", "", "a", "b" gives "&0: a" and "&3: b". Renumbering would
        // break the link to the table's order.
        items << command(QStringLiteral("&%1: %2").arg(i).arg(values[i]), values[i], UniversalCommand::Comment);
    }
    // Shares the command of the value items but has an empty hint, which those never have because
    // empty values are skipped above.
    items << Item::separator() << command(QStringLiteral("Forrássablon"), QString(), UniversalCommand::Comment);
}

void clipLibraries(QVector<Item>& items, const UniversalMenuSources& s)
{
    const QStringList libraries = s.clipLibraries ? s.clipLibraries->clipLibraries() : QStringList();
    const QString loaded = s.clipLibraries ? s.clipLibraries->loadedClipLibrary() : QString();
    for (int i = 0; i < libraries.size(); ++i) {
        // The caption may get a number in front, so the plain library name travels in the hint.
        // The position is counted from 1, as `numbered` expects.
        Item item = command(UniversalMenuModel::numbered(i + 1, libraries[i]), libraries[i], UniversalCommand::LoadClipLibrary);
        item.checked = libraries[i] == loaded;
        items << item;
    }
    items << Item::separator() << Item::boundToMenu(cmd::menu::mi_clip);
}

void saveFolders(QVector<Item>& items, const UniversalMenuSources& s)
{
    const QString start = s.documentFolders ? s.documentFolders->saveDialogFolder() : QString();
    // The dialog's own folder is not entered in `seen`, so it can occur again among the standard
    // folders below. Duplicates are dropped within the standard folders alone; favourites are
    // listed as given.
    if (!start.isEmpty())
        items << command(start, start, UniversalCommand::SaveAsIn, QStringLiteral("folder-open")) << Item::separator();
    QStringList seen;
    for (const QString& folder : s.documentFolders ? s.documentFolders->standardFolders() : QStringList()) {
        if (folder.isEmpty() || seen.contains(folder))
            continue;
        seen << folder;
        items << command(folder, folder, UniversalCommand::SaveAsIn, QStringLiteral("folder"));
    }
    const QStringList favourites = s.filePanes ? s.filePanes->favouriteFolders() : QStringList();
    if (!favourites.isEmpty()) {
        items << Item::separator();
        for (const QString& f : favourites)
            items << command(f, f, UniversalCommand::SaveAsIn, QStringLiteral("bookmarks"));
    }
}

// Cleaning comes after the caption has been filled in, so it affects the inserted name too: a tab
// called "a&b.htm" appears as "ab.htm".
QString closeCaption(const QString& caption)
{
    return UniversalMenuModel::cleanCaption(fillPlaces(generalText(74), caption));
}

void tabMenu(QVector<Item>& items, const QString& list, const UniversalMenuSources& s)
{
    bool ok = false;
    // For this kind `list` is the tab's index as text. If it is no number, or there is no tab
    // provider, the caption is filled with an empty name, and the hint still carries `list`
    // unchanged.
    const int index = list.toInt(&ok);
    items << command(closeCaption(ok && s.tabs ? s.tabs->tabCaption(index) : QString()), list, UniversalCommand::CloseTab,
                     QStringLiteral("window-close"))
          << Item::separator();
    const QStringList history = s.tabs ? s.tabs->tabHistory() : QStringList();
    // With two or more entries the first is left out; a single entry is shown.
    for (int i = history.size() > 1 ? 1 : 0; i < history.size(); ++i) {
        const QString& entry = history[i];
        // The part before the first bar is the caption, and an entry without a bar is shown whole.
        // The hint keeps the full entry, including what follows the bar.
        const int bar = entry.indexOf(QLatin1Char('|'));
        items << command(bar < 0 ? entry : entry.left(bar), entry, UniversalCommand::ActivateTab, QStringLiteral("document-open-recent"));
    }
}

void pasteSpecial(QVector<Item>& items, const UniversalMenuSources& s)
{
    // The four fixed items share one command and differ by their hints "1" to "4", which match the
    // digits in the captions. The fourth stays in the list without a clipboard provider, with
    // nothing after its number.
    items << command(QStringLiteral("&1: ") + generalText(28), QStringLiteral("1"), UniversalCommand::PasteSpecial,
                     QStringLiteral("edit-paste"))
          << command(QStringLiteral("&2: \\ + ") + generalText(28), QStringLiteral("2"), UniversalCommand::PasteSpecial,
                     QStringLiteral("edit-paste"))
          << command(QStringLiteral("&3: ") + generalText(24), QStringLiteral("3"), UniversalCommand::PasteSpecial,
                     QStringLiteral("text-html"))
          << command(QStringLiteral("&4: ") + (s.clipboard ? s.clipboard->clipboardItemCaption() : QString()), QStringLiteral("4"),
                     UniversalCommand::PasteSpecial, QStringLiteral("edit-paste"))
          << Item::separator();
    // The sets continue the numbering of the four fixed items. Positions 5 to 9 get a digit, so
    // the sixth set, at position 10, is shown without one.
    int position = 5;
    const QStringList sets = s.textSets ? s.textSets->textOperationSets() : QStringList();
    for (const QString& set : sets) {
        // The provider needs no check here: without it `sets` is empty and the loop body does not
        // run.
        const QString caption = set + QStringLiteral(" (") + s.textSets->textOperationsCaption() + QLatin1Char(')');
        items << command(position < 10 ? QStringLiteral("&%1: %2").arg(position).arg(caption) : caption, set,
                         UniversalCommand::TextOperationSet, QStringLiteral("system-run"));
        ++position;
    }
}

void dropModes(QVector<Item>& items)
{
    const QStringList captions = UniversalMenuModel::dropModeCaptions();
    // The hint is the mode's number counted from 1, the same digit as in the caption.
    for (int i = 0; i < captions.size(); ++i)
        items << command(captions[i], QString::number(i + 1), UniversalCommand::DropMode);
}

void downloadFolders(QVector<Item>& items, const UniversalMenuSources& s)
{
    const QString left = s.filePanes ? s.filePanes->leftPaneFolder() : QString();
    if (!left.isEmpty())
        items << command(left, left, UniversalCommand::DownloadInto, QStringLiteral("folder"));
    QString own = s.documentFolders ? s.documentFolders->documentFolder() : QString();
    // Trailing slashes are removed before the comparison with the left pane's folder, so
    // "/home/a/" is not offered beside "/home/a". The size check keeps the root "/" from becoming
    // empty.
    while (own.size() > 1 && own.endsWith(QLatin1Char('/')))
        own.chop(1);
    if (!own.isEmpty() && own != left)
        items << command(own, own, UniversalCommand::DownloadInto, QStringLiteral("folder-documents"));
    // Stands in the list even without any provider, and names no folder: its hint is empty.
    items << command(wordText(78) + QStringLiteral("..."), QString(), UniversalCommand::DownloadInto,
                     QStringLiteral("document-open-recent"));
    const QStringList favourites = s.filePanes ? s.filePanes->favouriteFolders() : QStringList();
    if (!favourites.isEmpty()) {
        items << Item::separator();
        for (const QString& f : favourites)
            items << command(f, f, UniversalCommand::DownloadInto, QStringLiteral("bookmarks"));
    }
}

void uploadConnections(QVector<Item>& items, const UniversalMenuSources& s)
{
    const QString name = s.upload ? s.upload->uploadName() : QString();
    // An empty name also covers the missing provider, which is why `s.upload` can be used
    // unchecked below.
    if (name.isEmpty())
        return;
    const auto connections = s.upload->connections();
    for (int i = 0; i < connections.size(); ++i) {
        const auto& c = connections[i];
        if (c.user.isEmpty())
            continue;
        // The hint is the index in the provider's full list, not the row in the menu. If the
        // second of three connections has no user, the hints are "0" and "2".
        items << command(name + QStringLiteral(" > ") + c.user + QLatin1Char('@') + c.host + QStringLiteral(" : ") + c.folder,
                         QString::number(i), UniversalCommand::UploadThrough, QStringLiteral("network-server"));
    }
}

// Reads the tree text line by line: a line without the indent unit is a section heading, an
// indented one is an entry of the current section. Entries before the first heading are dropped.
void recentEntries(QVector<Item>& items, const UniversalMenuSources& s)
{
    if (!s.resourceTree)
        return;
    const QString unit = s.resourceTree->indentUnit();
    const QStringList skipped = {wordText(34), wordText(155), wordText(33)};
    bool listing = false;
    for (const QString& line : s.resourceTree->resourceTreeText().split(QLatin1Char('\n'))) {
        QString l = line;
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (l.trimmed().isEmpty())
            continue;
        // With an empty unit no line counts as indented, since every text starts with an empty
        // string; all lines are then headings and the menu stays empty.
        const bool indented = !unit.isEmpty() && l.startsWith(unit);
        if (!indented) {
            // A heading switches listing on or off for the lines up to the next heading; those
            // equal to words 34, 155 or 33 switch it off.
            listing = !skipped.contains(l.trimmed());
            continue;
        }
        if (!listing)
            continue;
        // Trimming flattens deeper levels into one list. A closing slash or backslash marks a
        // folder, which affects the icon alone.
        const QString caption = l.trimmed();
        const bool folder = caption.endsWith(QLatin1Char('/')) || caption.endsWith(QLatin1Char('\\'));
        items << command(caption, QString(), UniversalCommand::RecentEntry,
                         folder ? QStringLiteral("folder") : QStringLiteral("text-x-generic"));
    }
}

// All rows share one command and carry the address in the hint; the sub-command tells them apart.
// The order of the rows sets the numbers in the captions.
void addressCommands(QVector<Item>& items, const QString& address)
{
    struct Row
    {
        AddressCommand sub;
        QString caption;
        const char* icon;
    };
    const Row rows[] = {{AddressCommand::Open, wordText(7), "document-open"},
                        {AddressCommand::Download, wordText(61), "go-down"},
                        {AddressCommand::Run, wordText(63), "system-run"},
                        {AddressCommand::Preview, wordText(43), "document-print-preview"},
                        {AddressCommand::Details, QStringLiteral("Részletek"), "dialog-information"}};
    int position = 0;
    for (const Row& r : rows) {
        Item item =
            command(UniversalMenuModel::numbered(++position, r.caption), address, UniversalCommand::Address, QString::fromLatin1(r.icon));
        item.subCommand = int(r.sub);
        items << item;
    }
}

void tidyConfigurations(QVector<Item>& items, const UniversalMenuSources& s)
{
    const QStringList names = s.tidy ? s.tidy->tidyConfigurations() : QStringList();
    const QString chosen = s.tidy ? s.tidy->chosenTidyConfiguration() : QString();
    for (int i = 0; i < names.size(); ++i) {
        // Digits are given to all names or to none: nine names get "&1: " to "&9: ", ten get plain
        // captions. The hint holds the bare name either way.
        Item item =
            command(names.size() < 10 ? QStringLiteral("&%1: %2").arg(i + 1).arg(names[i]) : names[i], names[i], UniversalCommand::Tidy);
        item.checked = names[i] == chosen;
        items << item;
    }
    // These two have the same command and an empty hint, so the caption is the one thing that
    // differs between them.
    items << Item::separator() << command(UniversalMenuModel::tidyEditCaption(), QString(), UniversalCommand::Tidy)
          << command(UniversalMenuModel::tidyOptionsCaption(), QString(), UniversalCommand::Tidy);
}

// Kinds 41 and 42 differ in the first two actions; the refresh items after the separator are
// common to both. Without a comparison provider the last caption text is just "&4: ".
void comparisonSide(QVector<Item>& items, const char* first, const char* second, const UniversalMenuSources& s)
{
    items << Item::boundTo(QString::fromLatin1(first), QString(), QStringLiteral("&1: "))
          << Item::boundTo(QString::fromLatin1(second), QString(), QStringLiteral("&2: ")) << Item::separator()
          << Item::boundTo(QStringLiteral("micompare6"), QStringLiteral("&3: ") + wordText(70))
          << Item::boundTo(QStringLiteral("mi_compare14"),
                           QStringLiteral("&4: ") + (s.comparison ? s.comparison->autoRefreshHint() : QString()));
}

// Turns action names into bound items in the given order; a nullptr in the list stands for a
// separator.
QVector<Item> boundList(std::initializer_list<const char*> names)
{
    QVector<Item> items;
    for (const char* n : names)
        items << (n ? Item::boundTo(QString::fromLatin1(n)) : Item::separator());
    return items;
}

} // namespace

// The order matters: `dropModes` derives each item's number from its index here, so a caption
// moved or inserted must keep its written digit equal to its index plus 1.
QStringList UniversalMenuModel::dropModeCaptions()
{
    return {QStringLiteral("&1. Megnyitás"),
            QStringLiteral("&2. Relatív elérési útvonal beszúrása"),
            QStringLiteral("&3. Hivatkozás beszúrása Html kódként"),
            QStringLiteral("&4. Letöltési oldal segéd"),
            QStringLiteral("&5. Kódoptimalizálás / Kódtitkosítás"),
            QStringLiteral("&6. Konverzió: HTML > TXT"),
            QStringLiteral("&7. Konverzió: TXT > HTML"),
            QStringLiteral("&8. Konverzió: RTF > HTML"),
            QStringLiteral("&9. Megnyitás a menü készítőben")};
}

QString UniversalMenuModel::numbered(int position, const QString& caption, int limit)
{
    if (position < 1 || position > limit)
        return caption;
    // The digit is the last one of the position, so 10 becomes "&0: ". A limit above 10 would
    // repeat digits, 11 giving "&1: " again.
    return QStringLiteral("&%1: ").arg(position % 10) + caption;
}

// Removes every "..." and every "&", wherever they stand, not just a closing ellipsis or a
// shortcut mark.
QString UniversalMenuModel::cleanCaption(QString caption)
{
    caption.remove(QStringLiteral("..."));
    caption.remove(QLatin1Char('&'));
    return caption;
}

QString UniversalMenuModel::tidyEditCaption()
{
    return QStringLiteral("< ") + generalText(193) + QStringLiteral(" >");
}
QString UniversalMenuModel::tidyOptionsCaption()
{
    return QStringLiteral("< ") + wordText(28) + QStringLiteral(" >");
}

// Gives four texts: numeric date, date with the month's name, full time, and time without its last
// part. For 7 March 2024 and "09:07:45" these are "2024.03.07.", "2024. " with word 48 and " 7.",
// "09:07:45" and "09:07".
QStringList UniversalMenuModel::dateTexts(const QDateTime& now, const QString& timeText)
{
    const QDate d = now.date();
    const QString first =
        QStringLiteral("%1.%2.%3.").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
    // The month names must be words 46 to 57 of the table, in calendar order.
    const QString second = QStringLiteral("%1. %2 %3.").arg(d.year()).arg(wordText(45 + d.month())).arg(d.day());
    const int colon = timeText.lastIndexOf(QLatin1Char(':'));
    // A time text without a colon is returned whole in both places.
    return {first, second, timeText, colon < 0 ? timeText : timeText.left(colon)};
}

// The meaning of `list` depends on the kind: a tab index for 24, the connection's caption for 27,
// actions separated by bars for 29, an address for 39. `hint` is used by kind 29 alone. A kind
// without a case gives an empty list.
QVector<UniversalMenuItem> UniversalMenuModel::build(int kind, const QString& name, const QString& list, const QString& hint,
                                                     const UniversalMenuSources& s)
{
    Q_UNUSED(name); // kind 13 copies the reference menu's items, which the main window does itself
    QVector<Item> items;
    switch (kind) {
    case 2:
        items << Item::boundTo(QStringLiteral("mi_css1")) << Item::boundTo(QStringLiteral("micss4"), wordText(28));
        break;
    case 5:
        fontSizes(items);
        break;
    case 6:
        items << command(wordText(128), QString(), UniversalCommand::ColorPick, QStringLiteral("color-picker"));
        break;
    case 7: {
        // The time is taken once, so the date and time texts of one menu belong to the same
        // moment.
        const QDateTime now = s.clock ? s.clock->now() : QDateTime::currentDateTime();
        const QString time = s.clock ? s.clock->timeText(now.time()) : now.time().toString(QStringLiteral("HH:mm:ss"));
        for (const QString& text : dateTexts(now, time))
            items << command(text, QString(), UniversalCommand::InsertDate);
        break;
    }
    case 14:
        for (const QString& address : s.browserHistory ? s.browserHistory->browserHistory() : QStringList())
            items << command(address, QString(), UniversalCommand::BrowserHistory);
        break;
    case 15:
        userCommands(items, s);
        break;
    case 16: {
        items << command(generalText(273), QString(), UniversalCommand::ToolBars);
        Item lock = command(generalText(271), QString(), UniversalCommand::ToolBars);
        // Without a provider the lock item is still listed, unchecked.
        lock.checked = s.toolBars && s.toolBars->toolBarsLocked();
        items << lock << command(generalText(34), QString(), UniversalCommand::ToolBars);
        break;
    }
    case 17:
        comments(items, s);
        break;
    case 21:
        items = boundList({"mibackup1", "mibackup2", nullptr, "mibackup3", "mibackup4", "mibackup5", nullptr, "mibackupinfo"});
        break;
    case 22:
        clipLibraries(items, s);
        break;
    case 23:
        saveFolders(items, s);
        break;
    case 24:
        tabMenu(items, list, s);
        break;
    case 25:
        pasteSpecial(items, s);
        break;
    case 26:
        dropModes(items);
        break;
    case 27:
        // Needs the provider as well as a page other than the first; otherwise the menu is empty.
        if (s.filePanes && !s.filePanes->fileManagerOnFirstPage())
            items << command(closeCaption(list), list, UniversalCommand::CloseConnection, QStringLiteral("window-close"));
        break;
    case 29:
        // Empty parts are skipped, so "a||b" gives two items, and they all carry the same hint.
        for (const QString& linkAction : list.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            items << command(linkAction, hint, UniversalCommand::LinkAction);
        break;
    case 30:
        items << command(wordText(99), QStringLiteral("1"), UniversalCommand::StatusPanel);
        break;
    case 31:
        downloadFolders(items, s);
        break;
    case 32:
        uploadConnections(items, s);
        break;
    case 33:
        items << command(wordText(10), QStringLiteral("1"), UniversalCommand::ComparisonPage, QStringLiteral("window-close"))
              << command(wordText(70), QStringLiteral("2"), UniversalCommand::ComparisonPage, QStringLiteral("view-refresh"));
        break;
    case 34:
        items = boundList({"mi_linkcontrol5", "mi_linkcontrol8", "mi_linkcontrol1", nullptr, "milinkcontrol3", "mi_linkcontrol6"});
        break;
    case 35:
        recentEntries(items, s);
        break;
    case 36:
        items = boundList({"mi_sel1", "mi_sel2", "mi_sel4", "mi_sel3", "mi_sel5"});
        break;
    case 37:
        items = boundList(
            {"mi_goto1", "mi_goto2", nullptr, "mi_goto3", "mi_goto4", nullptr, "mi_goto7", "mi_goto8", nullptr, "mi_goto5", "mi_goto6"});
        break;
    case 38:
        items << Item::boundTo(QStringLiteral("mi_opendir1"), QString(), QStringLiteral("&1: "))
              << Item::boundTo(QStringLiteral("mi_opendir2"), QString(), QStringLiteral("&2: "));
        break;
    case 39:
        addressCommands(items, list);
        break;
    case 40:
        tidyConfigurations(items, s);
        break;
    case 41:
        comparisonSide(items, "mi_compare9", "mi_compare11", s);
        break;
    case 42:
        comparisonSide(items, "mi_compare10", "mi_compare12", s);
        break;
    default:
        break; // 1, 3, 4, 8-13, 18-20, 28 and above 42: nothing
    }
    return items;
}
