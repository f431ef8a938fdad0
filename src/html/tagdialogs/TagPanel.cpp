/*
 * Gives the tag dialogs' panels their shared behaviour and ties them to the open document. A panel
 * takes its template functions from the context, builds its code and hands it to insert(), which
 * writes it through the markup inserter. Attributes kept for a re-edited tag wait in that inserter
 * until runDialog() clears them after the dialog, together with the modify mode. addButtons()
 * creates the error label, so showError() has no effect before it. The free functions prepare
 * value lists and check number fields.
 */
#include "html/tagdialogs/TagPanel.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "core/settings/CodeTemplates.h"
#include "core/settings/Settings.h"
#include "editor/control/EditorView.h"
#include "html/CodeTemplateFill.h"
#include "html/insertion/MarkupInserter.h"
#include "utils/TextSearch.h"

tagCode::Templates TagDialogContext::templates()
{
    // The settings are read at each call, not when the functions are made, so a changed border
    // character applies to the next value quoted.
    const auto quoting = [] {
        const Settings& s = nrv::settings();
        return ValueQuoting{s.flag(Setting::EditorBorderChars), s.text(Setting::EditorBorderChar)};
    };
    tagCode::Templates t;
    t.fill = [quoting](int number, const QString& parameters) {
        // Filling a template records its number as the last used; reading a raw body through
        // t.body does not.
        nrv::codeTemplates().lastUsed = number;
        return codeTemplate::fill(nrv::codeTemplates().templateBody(number), parameters, quoting());
    };
    t.body = [](int number) { return nrv::codeTemplates().templateBody(number); };
    t.quote = [quoting](const QString& value) { return quoteValue(value, QStringLiteral(" "), quoting()); };
    return t;
}

void TagDialogContext::insert(const tagCode::Code& code) const
{
    if (code.text.isEmpty())
        return;
    m_markup.insertMarkup({.code = code.text, .caretBack = code.caretBack});
    EditorView* e = m_document.view();
    // With selectTail set and caretBack 4, a selection of 4 characters is set after the insertion.
    // The view can be null, hence the test.
    if (code.selectTail && e && code.caretBack > 0)
        e->setSelLength(code.caretBack);
}

void TagDialogContext::keepAttributes(const QString& attributes) const
{
    m_markup.setExtraAttributes(attributes, true);
}

void TagDialogContext::dropKeptAttributes() const
{
    m_markup.setExtraAttributes(QString(), false);
}

QString TagDialogContext::documentFolder() const
{
    const QString file = m_document.fileName();
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

QString TagDialogContext::relativeToDocument(const QString& path) const
{
    const QString folder = documentFolder();
    QString p = path;
    // Backslashes are turned before any return, so a path handed back unchanged has "/" too. For a
    // document in /site, /site/img/a.png gives img/a.png.
    p.replace(u'\\', u'/');
    if (folder.isEmpty() || !QFileInfo(p).isAbsolute())
        return p;
    return QDir(folder).relativeFilePath(p);
}

TagPanel::TagPanel(InputPanelHost& host, const TagDialogContext& context, const QString& name, const QString& okName)
    : InputPanel(host), m_context(context), m_okName(okName)
{
    setObjectName(name);
}

PanelCommand TagPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {m_okName + QStringLiteral("Click"), m_okName};
}

void TagPanel::addButtons(QBoxLayout* layout)
{
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("lblerror_") + objectName());
    m_error->setStyleSheet(QStringLiteral("color: #b00000"));
    m_error->setWordWrap(true);
    m_error->hide();
    layout->addWidget(m_error);
    QPushButton* ok = addActionAndCancel(layout, nrv::texts().word(3), m_okName, QStringLiteral("btncancel01"));
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
}

void TagPanel::runDialog(const QString& caption, const QString& helpKey)
{
    runOnDialog(caption, helpKey, true);
    // Left in place, the kept attributes and the mode would carry over into the next use of the
    // panel.
    m_context.dropKeptAttributes();
    m_modify = false;
    m_context.document().focusEditor();
}

void TagPanel::showError(const QString& text)
{
    if (!m_error)
        return;
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

void TagPanel::closeDialog()
{
    if (QDialog* d = host().dialog())
        d->close();
}

QStringList offeredValues(int number)
{
    const QString lines = codeTemplate::parameterValues(nrv::codeTemplates().parameterValues, number, true);
    QStringList values = lines.split(QStringLiteral("\r\n"));
    // The closing line break leaves an empty last item, which goes: "left\r\nright\r\n" splits
    // into left, right and "", and ends as "", left, right. An empty list text gives the single
    // empty item.
    if (values.size() > 1 && values.last().isEmpty())
        values.removeLast();
    if (values.isEmpty() || !values.first().isEmpty())
        values.prepend(QString());
    return values;
}

QString withBreaks(const QString& text, const QStringList& breaks)
{
    return tagCode::formatted(text, breaks);
}

bool wholeNumberChecked(const QString& text, const QString& fieldName)
{
    if (tagCode::isWholeNumberOrEmpty(text))
        return true;
    QString name = fieldName.trimmed();
    // The caption of a field serves as its name, so "Width: " is shown as "Width".
    if (name.endsWith(u':'))
        name.chop(1);
    nrv::messages().showBox(nrv::texts().message(92) + QStringLiteral("\n") + name, Notice::Information);
    return false;
}
