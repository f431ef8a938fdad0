/*
 * Translates the selected text through a service without blocking the window. run() checks the
 * selection and the settings, asking for them in the panel when needed, and translateSelection()
 * gathers all the request needs before a worker thread starts. The worker leaves the editor alone:
 * it queues the reply to the application's thread, where it is applied only if the document is
 * still as it was. The place of the text is remembered as a start index and a length, which is why
 * any edit in between rules the reply out.
 */
#include "textops/translate/TranslationFeature.h"

#include "editor/capabilities/WindowHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <memory>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/Messages.h"
#include "core/operations/Operations.h"
#include "core/panels/ControlTags.h"
#include "core/panels/PanelRegistry.h"
#include "core/routines/HttpQueries.h"
#include "core/settings/Settings.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "platform/SecretStore.h"
#include "textops/translate/TranslationPanel.h"
#include "textops/translate/TranslationService.h"

TranslationFeature::TranslationFeature(WindowHost& host, ISecretStore* secrets, QObject* parent)
    : QObject(parent), m_host(host), m_actions(host.actions()), m_document(host.activeDocument()), m_secrets(secrets)
{
    const auto textCommands = m_actions.forArea<Area::Textops>();
    textCommands.handle(cmd::mi_translatetext, this, [this] { run(false); });
    textCommands.handle(cmd::mitranslatetextoptions, this, [this] { run(true); });
    updateHint();
}

// The name must equal the one run() and serviceKey() look up. The factory keeps the `secrets`
// pointer for a later call, so the store has to outlive the registry's use of it.
void TranslationFeature::registerPanel(PanelRegistry& registry, ISecretStore* secrets)
{
    registry.add({QStringLiteral("pTranslate"), QSize(330, 170), QString(), PanelPlacement::Origin,
                  [secrets](InputPanelHost& host) { return new TranslationPanel(host, secrets); }});
}

// Puts the languages into the part of the hint before the bar. Only the text after the last bar is
// carried over, so repeated calls do not pile up: "Caption - en > hu|Help" becomes "Caption - en >
// de|Help". If either language is empty, the hint stays as it is.
void TranslationFeature::updateHint()
{
    const QString from = nrv::settings().text(Setting::TranslateLanguageFrom);
    const QString to = nrv::settings().text(Setting::TranslateLanguageTo);
    if (m_actions.contains(cmd::mi_translatetext) && !from.isEmpty() && !to.isEmpty())
        m_actions.setHint(cmd::mi_translatetext,
                          controls::cleanCaption(m_actions.text(cmd::mi_translatetext)) + QStringLiteral(" - ") + from
                              + QStringLiteral(" > ") + to + QLatin1Char('|')
                              + m_actions.hint(cmd::mi_translatetext).section(QLatin1Char('|'), -1));
}

// The key from the secret store comes first. The one the panel holds for this session counts only
// when the store is unavailable or gives nothing; without a panel the result is empty.
QString TranslationFeature::serviceKey() const
{
    if (m_secrets && m_secrets->isAvailable())
        if (const std::optional<QString> key = m_secrets->readSecret(TextTranslation::KeyName))
            return *key;
    auto* panel = qobject_cast<TranslationPanel*>(m_host.inputPanel(QStringLiteral("pTranslate")));
    return panel ? panel->sessionKey() : QString();
}

void TranslationFeature::run(bool options)
{
    DocEditor* e = m_document.editor();
    if (!e || !e->selAvail()) {
        nrv::messages().showInfo(nrv::texts().general(253), MessageLevel::Information);
        return;
    }
    // A lambda, because it is asked twice: the panel may change the settings between the two
    // calls.
    const auto missing = [] {
        return nrv::settings().text(Setting::TranslateLanguageFrom).isEmpty()
            || nrv::settings().text(Setting::TranslateLanguageTo).isEmpty()
            || nrv::settings().text(Setting::TranslateServiceUrl).trimmed().isEmpty();
    };
    if (options || missing()) {
        auto* panel = qobject_cast<TranslationPanel*>(m_host.inputPanel(QStringLiteral("pTranslate")));
        if (!panel || !panel->ask(controls::cleanCaption(m_actions.text(cmd::mi_translatetext))))
            return;
        updateHint();
    }
    // Accepting the panel does not prove that it was filled in, as it stores empty fields too.
    if (missing())
        return;
    // The editor is fetched again, since the dialog may have run since `e` was read and the active
    // document may be another one.
    translateSelection(m_document.editor());
}

void TranslationFeature::translateSelection(DocEditor* editor)
{
    if (!editor || !editor->selAvail())
        return;
    if (editor->isReadOnly()) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Warning);
        return;
    }
    // The caret may stand at either end of the selection: caret 10 and anchor 25 give the same
    // start as caret 25 and anchor 10.
    const int start = std::min(editor->caretIndex(), editor->anchorIndex());
    const QString text = editor->selText();
    const QString address = nrv::settings().text(Setting::TranslateServiceUrl).trimmed();
    const QString from = nrv::settings().text(Setting::TranslateLanguageFrom);
    const QString to = nrv::settings().text(Setting::TranslateLanguageTo);
    const QString key = serviceKey();
    const int timeout = httpTimeoutMs();

    // Any edit of the document after the request makes its result stale.
    auto changed = std::make_shared<bool>(false);
    auto watch = std::make_shared<QMetaObject::Connection>(connect(editor, &DocEditor::textChanged, this, [changed] { *changed = true; }));
    QPointer<DocEditor> target(editor);
    QPointer<TranslationFeature> self(this);
    // The number ties this start to the finish() call in the worker, which comes on success and on
    // failure.
    const int operation = nrv::operations().begin(controls::cleanCaption(m_actions.text(cmd::mi_translatetext)));
    // Everything is captured by value, so the thread can go on after this function has returned,
    // and even after the feature is gone.
    QThread* worker = QThread::create([=] {
        const TextTranslation::Reply reply = TextTranslation::translate(address, text, from, to, key, timeout);
        nrv::operations().finish(operation, reply.error, !reply.ok);
        // Queued to the application object, so the closure runs in its thread, where the editor
        // may be touched. It does not depend on the feature being alive; `self` is checked inside.
        QMetaObject::invokeMethod(
            qApp,
            [=] {
                QObject::disconnect(*watch);
                if (!self)
                    return;
                bool applied = false;
                if (!reply.ok) {
                    nrv::messages().showInfo(nrv::texts().message(2) + QLatin1Char('\n') + reply.error, MessageLevel::Warning);
                } else if (!target || *changed || target->isReadOnly()) {
                    // The reply is shown in the message, so the translation is not lost when the
                    // editor was closed, edited or made read-only.
                    nrv::messages().showInfo(QStringLiteral("A dokumentum a fordítás közben megváltozott, ezért a fordítás nem került "
                                                            "bele. A fordítás:\n")
                                                 + reply.text,
                                             MessageLevel::Warning);
                } else {
                    target->beginUpdate();
                    // The remembered range is used, not the current selection, which may have
                    // moved without an edit. Replacing 4 characters at 10 with a reply of 5 covers
                    // 10 to 14, and then 10 to 15 is selected.
                    target->buffer().replaceRange(start, int(text.size()), reply.text);
                    target->endUpdate();
                    // The translation stays selected, as the text it replaced was.
                    target->selectRange(start, start + int(reply.text.size()));
                    applied = true;
                }
                // Also emitted with false for a failed request and for a reply that came too late.
                emit self->finished(applied);
            },
            Qt::QueuedConnection);
    });
    // The thread has no parent, so it has to delete itself when done.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}
