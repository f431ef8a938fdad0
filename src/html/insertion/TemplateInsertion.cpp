/*
 * Turns a numbered template into markup in fixed steps: fetch the entry's body, fill its
 * parameters, wrap a text in it, expand the document's variables and hand the result to the
 * insertion object. Before that, held modifier keys may divert the call to a template editing
 * command. The template store is shared state through which the entry number and the editor's
 * result pass, so both are set before the command is triggered.
 */
#include "html/insertion/TemplateInsertion.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <utility>

#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/panels/ControlTags.h"
#include "core/routines/TemplateFilling.h"
#include "core/settings/CodeTemplates.h"
#include "core/settings/Settings.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/templates/DocumentTemplateValues.h"
#include "html/CodeTemplateFill.h"
#include "html/insertion/MarkupInserter.h"

namespace {
// The tip that tells how the template behind an insertion is changed.
constexpr int kTemplateKeysTip = 7;
} // namespace

TemplateInsertion::TemplateInsertion(MarkupInsertion& markup, ActiveDocument& document, const LangDefinitions& defs,
                                     ActionRegistry& actions, QObject* parent)
    : QObject(parent), m_markup(markup), m_document(document), m_defs(defs), m_actions(actions), m_modifiers([] {
          return QGuiApplication::queryKeyboardModifiers();
      })
{}

QString TemplateInsertion::wrapped(const QString& wrap, const QString& templateText)
{
    return CodeTemplates::wrapped(wrap, templateText);
}

QString TemplateInsertion::insertTemplate(int number, const QString& parameters, const Options& options)
{
    // The exchange stands first so that the one-time flag is used up by this call even when the
    // keys would not have been read anyway.
    const bool skipKeys = std::exchange(m_skipKeys, false) || (m_usedCommands && m_usedCommands->running());
    if (!options.noEdit && !skipKeys && applyTemplateKeys(number) == EditorChoice::Stop)
        return {};
    const QString insertMenu =
        m_actions.contains(cmd::menu::mi_insert) ? m_actions.menuTitle(cmd::menu::mi_insert) : QStringLiteral("&Beszúrás");
    nrv::messages().showTip(kTemplateKeysTip, controls::cleanCaption(insertMenu));
    CodeTemplates& templates = nrv::codeTemplates();
    QString text = templates.templateBody(number);
    // A body without "|" has nothing to fill, so `parameters` is ignored for it.
    if (text.contains(QLatin1Char('|'))) {
        const Settings& s = nrv::settings();
        text = codeTemplate::fill(text, parameters, {s.flag(Setting::EditorBorderChars), s.text(Setting::EditorBorderChar)});
    }
    if (!options.wrap.isEmpty())
        text = wrapped(options.wrap, text);
    // Variables are expanded after the wrapping, so a "$" variable inside the wrapped text is
    // expanded too. The returned text still holds the unexpanded variables.
    if (options.insert)
        m_markup.insertMarkup({.code = expandVariables(text), .caretBack = options.caretBack, .select = options.select});
    templates.lastUsed = number;
    return text;
}

QString TemplateInsertion::unfilledTemplate(int number, const QString& wrap)
{
    return insertTemplate(number, QString(), {.insert = false, .wrap = wrap});
}

bool TemplateInsertion::dialogMayRun(int number, bool checkShift)
{
    const bool skipKeys = std::exchange(m_skipKeys, false) || (m_usedCommands && m_usedCommands->running());
    if (skipKeys || (checkShift && !(m_modifiers() & Qt::ShiftModifier)))
        return true;
    CodeTemplates& templates = nrv::codeTemplates();
    templates.lastUsed = number;
    m_actions.trigger(cmd::mi_cdechange);
    return false;
}

// Shift is tested before Ctrl, so holding both opens the entry itself. Ctrl stops the insertion in
// every case, Shift only when the editor reports 0.
TemplateInsertion::EditorChoice TemplateInsertion::applyTemplateKeys(int number)
{
    if (m_table && m_table->tableFocused())
        return EditorChoice::Continue;
    const Qt::KeyboardModifiers keys = m_modifiers();
    CodeTemplates& templates = nrv::codeTemplates();
    auto focusDocument = [this] { m_document.focusEditor(); };
    if (keys & Qt::ShiftModifier) {
        // The entry in the template editor; what the user takes from it goes in.
        templates.lastUsed = number;
        // Cleared first because a result left from an earlier run would count as a choice made
        // now. It is read as soon as the trigger returns, so the editor must have set it by then.
        templates.editorResult = 0;
        m_actions.trigger(cmd::mi_cdechange);
        if (templates.editorResult == 0) {
            focusDocument();
            return EditorChoice::Stop;
        }
        return EditorChoice::Continue;
    }
    if (keys & Qt::ControlModifier) {
        templates.lastUsed = number;
        m_actions.trigger(cmd::mi_cdechange2);
        focusDocument();
        return EditorChoice::Stop;
    }
    return EditorChoice::Continue;
}

QString TemplateInsertion::expandVariables(const QString& text) const
{
    // Without a "$" the values of the active document need not be gathered.
    if (!text.contains(QLatin1Char('$')))
        return text;
    return fillTemplateVariables(text, documentTemplateValues(m_document.editor(), m_document.fileName(), m_defs.ActualProgLanguage));
}

// Both functions fetch the settings and the template store when they are called, so a lookup kept
// for long still follows later changes.
CodeTemplateLookup programCodeTemplates()
{
    CodeTemplateLookup templates;
    templates.filled = [](int number, const QString& parameters) {
        const Settings& s = nrv::settings();
        return codeTemplate::fill(nrv::codeTemplates().templateBody(number), parameters,
                                  ValueQuoting{s.flag(Setting::EditorBorderChars), s.text(Setting::EditorBorderChar)});
    };
    templates.plain = [](int number) { return nrv::codeTemplates().templateBody(number); };
    return templates;
}
