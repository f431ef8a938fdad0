/*
 * Gives saving and closing code one view of a document whose state is spread over the editor, the
 * tab sheet, the tab's label and the properties grid. Calls go to the place that holds the value,
 * and the editor is looked up again each time instead of being kept. Grid values are found by file
 * name, so they follow whatever fileName() answers at that moment. Where the sheet or editor is
 * gone, getters give empty or zero values and the setters that need them do nothing.
 */
#include "documents/TabDocument.h"

#include "documents/DocProperties.h"
#include "documents/DocTabSheet.h"
#include "editor/control/DocEditor.h"

#include <QDir>
#include <QTabWidget>

TabDocument::TabDocument(DocTabSheet* sheet, QTabWidget* page, DocProperties& hsty)
    : m_sheet(sheet), m_page(page), m_hsty(hsty)
{
}

DocEditor* TabDocument::editor() const
{
    return m_sheet ? m_sheet->findChild<DocEditor*>() : nullptr;
}

int TabDocument::index() const
{
    // -1 stands for a missing page, a missing sheet or a sheet that is not in the page; caption()
    // and setCaption() test for it.
    return m_page && m_sheet ? m_page->indexOf(m_sheet) : -1;
}

QString TabDocument::text() const
{
    DocEditor* e = editor();
    return e ? e->text() : QString();
}

QString TabDocument::fileName() const
{
    // The editor's name wins; the sheet's is used while there is no editor. setFileName() writes
    // both so that they agree.
    if (DocEditor* e = editor())
        return e->hint();
    return m_sheet ? m_sheet->hint() : QString();
}

void TabDocument::setFileName(const QString& fileName)
{
    if (DocEditor* e = editor()) {
        e->setHint(fileName);
        e->setProperty("nrvFileName", fileName);   // the highlighter choice reads it
    }
    if (m_sheet)
        m_sheet->setHint(fileName);
}

int TabDocument::tag() const
{
    DocEditor* e = editor();
    return e ? e->tag() : 0;
}

void TabDocument::setTag(int tag)
{
    if (DocEditor* e = editor())
        e->setTag(tag);
}

QString TabDocument::caption() const
{
    const int i = index();
    // The tab bar takes a single & as a shortcut mark, so a literal one is stored doubled: "R&D"
    // is held as "R&&D" and comes back here as "R&D".
    return i < 0 ? QString() : m_page->tabText(i).replace(QLatin1String("&&"), QLatin1String("&"));
}

void TabDocument::setCaption(const QString& caption)
{
    const int i = index();
    if (i >= 0)
        m_page->setTabText(i, QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
}

bool TabDocument::isModified() const
{
    DocEditor* e = editor();
    return e && e->modified();
}

void TabDocument::setModified(bool modified)
{
    if (DocEditor* e = editor())
        e->setModified(modified);
}

bool TabDocument::isReadOnly() const
{
    DocEditor* e = editor();
    return e && e->isReadOnly();
}

void TabDocument::setReadOnly(bool readOnly)
{
    DocEditor* e = editor();
    if (!e)
        return;
    e->setReadOnly(readOnly);
    // A read-only document shows it in its tab: "|| name ||".
    const QString c = caption();
    // The test for leading bars keeps a second call from wrapping the name again: "a.txt" becomes
    // "|| a.txt ||" once. With readOnly false the caption is left as it is.
    if (readOnly && !c.startsWith(QLatin1String("||")))
        setCaption(QLatin1String("|| ") + c + QLatin1String(" ||"));
}

QString TabDocument::encodingName() const
{
    const QString file = fileName();
    // An encoding stored in the grid goes before the defaults below.
    const QString stored = m_hsty.ki(file, DocProperties::ColEncoding);
    if (!stored.isEmpty())
        return stored;
    // A document without its row (never read, never saved) is a Linux text: UTF-8, no mark.
    return tag() == 1 ? m_hsty.encoding(file) : QStringLiteral("UTF-8  [-BOM]");
}

void TabDocument::setEncodingName(const QString& name)
{
    // The name is read once so that both grid calls work on the same row; setKey() does the same.
    const QString file = fileName();
    m_hsty.beFirst(file);
    m_hsty.be(file, DocProperties::ColEncoding, name);
}

QString TabDocument::lineEndChoice() const
{
    // Empty unless the sheet says a line end was chosen, even if the grid row holds one.
    return m_sheet && m_sheet->lineEndChosen() ? m_hsty.ki(fileName(), DocProperties::ColLineEnd) : QString();
}

LineEnds::Layout TabDocument::lineEndLayout() const
{
    return m_sheet ? m_sheet->lineLayout() : LineEnds::Layout{};
}

QString TabDocument::key() const
{
    return m_hsty.ki(fileName(), DocProperties::ColKey);
}

void TabDocument::setKey(const QString& key)
{
    const QString file = fileName();
    m_hsty.beFirst(file);
    m_hsty.be(file, DocProperties::ColKey, key);
}

FileStamp TabDocument::stamp() const
{
    return m_sheet ? m_sheet->stamp() : FileStamp{};
}

void TabDocument::setStamp(const FileStamp& stamp)
{
    if (m_sheet)
        m_sheet->setStamp(stamp);
}

QString TabDocument::suggestedSaveName() const
{
    DocEditor* e = editor();
    return e ? e->suggestedFileName() : QString();
}

int TabDocument::caretPosition() const
{
    DocEditor* e = editor();
    if (!e)
        return 0;
    // The caret sits at one end of the selection. For a selection from 10 to 15 this gives 10 when
    // the caret is at the block's start, else 15; with nothing selected both ends are the same.
    return e->caretXY() == e->blockBegin() ? e->selStart() : e->selStart() + e->selLength();
}

int TabDocument::selectionStart() const
{
    DocEditor* e = editor();
    return e ? e->selStart() : 0;
}

int TabDocument::selectionLength() const
{
    DocEditor* e = editor();
    return e ? e->selLength() : 0;
}
