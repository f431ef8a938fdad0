/*
 * Connects four kinds of item of the shared context menu with the work they do on the active
 * document. The constructor hands a callback per kind to the menu host; font sizes, dates and most
 * paste-special items end in insertText, which goes through the markup routine, while comments go
 * to the formatting commands. The object keeps its own Services, whose references must outlive it;
 * the two pointers in it may be null and are tested before use.
 */
#include "html/HtmlMenuItems.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/routines/TemplateFilling.h"
#include "core/settings/CodeTemplates.h"
#include "editor/EditorFeature.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "html/formatting/FormattingCommands.h"
#include "html/insertion/MarkupInserter.h"
#include "html/insertion/TemplateInsertion.h"
#include "utils/FileRoutines.h"

HtmlMenuItems::HtmlMenuItems(const Services& services, QObject* parent) : QObject(parent), m_services(services)
{
    ContextMenuHost& menus = services.menus;
    menus.handle(UniversalCommand::FontSize, this, [this](const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers) {
        UsedActionsHistory& history = m_services.menus.history();
        history.record(item.name);
        insertFontSize(item.caption);
        // Shift opens the template just used, unless the recall shortcut holds it down.
        if (!history.takeRecall() && (modifiers & Qt::ShiftModifier) && m_services.editor)
            m_services.editor->editTemplates(false);
    });
    menus.handle(UniversalCommand::InsertDate, this,
                 [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) { insertText(item.caption); });
    menus.handle(UniversalCommand::PasteSpecial, this,
                 [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) { pasteSpecial(item); });
    menus.handle(UniversalCommand::Comment, this, [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) {
        // An item without a hint names no comment language, so it opens the file of program modes
        // instead. Where there is a hint but no formatting service, only the "coming later"
        // message appears.
        if (item.hint.isEmpty())
            m_services.opener.openFile(ProgramFolders::dataPath(QStringLiteral("Data/programmodes.ini")));
        else if (m_services.formatting)
            m_services.formatting->insertComment(item.hint);
        else
            nrv::messages().showComingLater(UniversalMenuModel::cleanCaption(item.caption));
    });
}

void HtmlMenuItems::insertText(const QString& text, int caretBack)
{
    // The universal menu inserts at the caret, wrapping a selection, as the HTML tools do.
    m_services.markup.insertAtCaret({.code = text, .caretBack = caretBack});
}

void HtmlMenuItems::insertFontSize(const QString& caption)
{
    // Template 48 is the font tag with its size parameter; template 18 closes it.
    const QString body = nrv::codeTemplates().templateBody(48);
    // Only the part before the first "|" of the template is taken, because the size attribute and
    // the closing tag are added below. An empty template falls back to the plain opening of the
    // tag.
    QString open = body.section(QLatin1Char('|'), 0, 0);
    if (open.isEmpty())
        open = QStringLiteral("<font");
    const QString close = nrv::codeTemplates().templateBody(18);
    nrv::codeTemplates().lastUsed = 48;
    // The caret goes back by 7, the number of characters in the built-in closing font tag, so that
    // typing continues between the two tags.
    insertText(open + QStringLiteral(" size=\"") + UniversalMenuModel::cleanCaption(caption) + QStringLiteral("\">")
                   + (close.isEmpty() ? QStringLiteral("</font>") : close),
               7);
}

void HtmlMenuItems::pasteSpecial(const UniversalMenuItem& item)
{
    const bool e = m_services.activeDocument.editor();
    const QString path = QApplication::clipboard()->text().trimmed();
    const QString base = m_services.activeDocument.fileName();
    // Hints "1" and "2" both insert the clipboard's text as a path relative to the document's
    // folder and differ only in the last argument. A document without a file name has no folder,
    // so the base is passed empty.
    if (e && (item.hint == QLatin1String("1") || item.hint == QLatin1String("2")) && !path.isEmpty()) {
        insertText(relativeInsertPath(path, base.isEmpty() ? QString() : QFileInfo(base).absolutePath() + QLatin1Char('/'), QString(),
                                      item.hint == QLatin1String("2")));
    } else if (e && item.hint == QLatin1String("3") && !path.isEmpty()) {
        insertText(buildFileTag(path, QString(), true, true, false, false, base, programCodeTemplates()));
    } else {
        // This branch takes unknown hints, and also an empty clipboard or a missing editor with
        // the known ones.
        nrv::messages().showComingLater(UniversalMenuModel::cleanCaption(item.caption));
    }
    if (e)
        m_services.activeDocument.focusEditor();
}
