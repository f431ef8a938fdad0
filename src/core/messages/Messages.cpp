/*
 * Forwards messages to the registered presenter and supplies the result when there is none: an
 * empty string, or the answer of a closed box. Questions go through ask(), which looks at the
 * termination flag before and after the box and lets only an answer the question offers reach the
 * caller. confirm() builds on ask(), the failure and coming-later lines on showInfo(). The
 * presenter is held as a plain pointer and not owned, so it must be removed with
 * setPresenter(nullptr) before it is destroyed.
 */
#include "core/messages/Messages.h"

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/MessageTexts.h"

namespace {
bool offers(Question question, Answer answer)
{
    switch (question) {
    case Question::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Question::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Question::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    }
    return false;
}
} // namespace

void Messages::showBox(const QString& text, Notice notice)
{
    if (m_presenter)
        m_presenter->showBox(text, notice);
}

Answer Messages::ask(const QString& text, Question question, Answer onTermination)
{
    // The default No is not among the buttons of an OkCancel question, so there the caller gets
    // Cancel on termination.
    const Answer safe = offers(question, onTermination) ? onTermination : closedAnswer(question);
    if (nrv::terminationRequested)
        return safe;
    // Comes after the termination check, so that the caller's own safe answer also counts when no
    // presenter is left.
    if (!m_presenter)
        return closedAnswer(question);
    const Answer a = m_presenter->ask(text, question);
    // The termination closed the box: whatever button it pressed, the caller gets its safe answer.
    if (nrv::terminationRequested)
        return safe;
    // A presenter that returns Ok to a YesNo question, for example, makes the caller see No.
    return offers(question, a) ? a : closedAnswer(question);
}

Answer Messages::closedAnswer(Question question)
{
    return question == Question::YesNo ? Answer::No : Answer::Cancel;
}

QString Messages::showInfo(const QString& text, MessageLevel level, const InfoOptions& options)
{
    return m_presenter ? m_presenter->showInfo(text, level, options) : QString();
}

bool Messages::confirm(const QString& text, bool force, int mode, const QString& quote)
{
    if (!force && !nrv::settings().flag(Setting::ProgramAlert))
        return true;
    // Once the question is asked, only a real Yes confirms: a termination, a closed box and a
    // missing presenter each give No.
    return ask(frame::confirmQuestion(text, mode, quote), Question::YesNo) == Answer::Yes;
}

void Messages::showOperationFailed(const QString& caption, const QString& detail, MessageLevel level)
{
    showInfo(frame::operationFailedText(caption, detail), level);
}

void Messages::showComingLater(const QString& caption)
{
    // The caption is tested after cleaning, so one of which nothing is left shows the text without
    // a leading colon.
    const QString c = frame::cleanCaption(caption);
    const QString later = ActionRegistry::comingLaterText();
    showInfo(c.isEmpty() ? later : c + QStringLiteral(": ") + later, MessageLevel::Information);
}

void Messages::showPanelText(int panel, const QString& text)
{
    if (m_presenter)
        m_presenter->showPanelText(panel, text);
}

void Messages::showReport(const QString& text, const QString& fileName, MessageLevel level, const ReportOptions& options)
{
    if (m_presenter)
        m_presenter->showReport(text, fileName, level, options);
}

void Messages::showTip(const TipRequest& tip)
{
    if (m_presenter)
        m_presenter->showTip(tip);
}

void Messages::showTip(int number, const QString& logLabel)
{
    showTip(TipRequest{.number = number, .logLabel = logLabel});
}

void Messages::showDocumentBar(int tab, const QString& text, MessageLevel level, int kind)
{
    if (m_presenter)
        m_presenter->showDocumentBar(tab, text, level, kind);
}

void Messages::hideDocumentBar()
{
    if (m_presenter)
        m_presenter->hideDocumentBar();
}

namespace nrv {
Messages& messages()
{
    static Messages service;
    return service;
}
} // namespace nrv
