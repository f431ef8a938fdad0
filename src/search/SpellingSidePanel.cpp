/*
 * Runs a spelling pass over the active document and lets the user act on the words it stops at.
 * check() works out a start position, fills a request and starts a run; checkEnded() takes its
 * result, lists the suggestions and selects the word through showHit(). A choice from the list,
 * the popup or the editor menu goes to replaceWithSuggestion() or popupChosen(), which can call
 * check() again for the next word. m_pass ties these calls into one pass: it holds the selection
 * the user started with and the word last selected, and endPass() clears it.
 */
#include "search/SpellingSidePanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "editor/capabilities/WindowHost.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/spelling/ReadableHtmlText.h"
#include "editor/spelling/SpellCheckRun.h"
#include "editor/spelling/SpellScanner.h"
#include "editor/spelling/SpellService.h"
#include "search/OperationFilterPanel.h"

namespace {

// Serves as a list line and as a marker: popupChosen() compares the chosen text with it to tell
// the placeholder from a real suggestion.
QString noSuggestion()
{
    return nrv::texts().general(23); // "<Nincs javaslat>"
}

QString lastReplacementCaption()
{
    return nrv::texts().general(16); // "Utolsó csere"
}

} // namespace

SpellingSidePanel::SpellingSidePanel(WindowHost& host, SpellService& spelling, OperationFilterPanel* filter, QWidget* parent)
    : QWidget(parent), m_document(host.activeDocument()), m_spelling(spelling), m_filter(filter), m_host(host)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbspell"));
    layout->addWidget(m_toolBar);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgspell"));
    layout->addWidget(m_pages, 1);

    auto* suggestionsPage = new QWidget(m_pages);
    suggestionsPage->setObjectName(QStringLiteral("tbspell1"));
    auto* suggestionsLayout = new QVBoxLayout(suggestionsPage);
    suggestionsLayout->setContentsMargins(0, 0, 0, 0);
    m_suggestions = new QListWidget(suggestionsPage);
    m_suggestions->setObjectName(QStringLiteral("lstspell1"));
    m_suggestions->setContextMenuPolicy(Qt::CustomContextMenu);
    m_lastReplacement = new QPushButton(lastReplacementCaption(), suggestionsPage);
    m_lastReplacement->setObjectName(QStringLiteral("btnspell2"));
    suggestionsLayout->addWidget(m_suggestions, 1);
    suggestionsLayout->addWidget(m_lastReplacement);
    // Pages are added in the order of the Page enum, since setCurrentIndex() is called with its
    // values: suggestions 0, analysis 1, options 2.
    m_pages->addWidget(suggestionsPage);

    auto* analysisPage = new QWidget(m_pages);
    analysisPage->setObjectName(QStringLiteral("tbspell2"));
    auto* analysisLayout = new QVBoxLayout(analysisPage);
    analysisLayout->setContentsMargins(0, 0, 0, 0);
    m_word = new QComboBox(analysisPage);
    m_word->setObjectName(QStringLiteral("lstspell3"));
    m_word->setEditable(true);
    m_analyse = new QPushButton(QStringLiteral("Elemzés"), analysisPage);
    m_analyse->setObjectName(QStringLiteral("TntBitBtn3"));
    m_analysis = new QPlainTextEdit(analysisPage);
    m_analysis->setObjectName(QStringLiteral("memospell1"));
    m_analysis->setReadOnly(true);
    analysisLayout->addWidget(m_word);
    analysisLayout->addWidget(m_analyse);
    analysisLayout->addWidget(m_analysis, 1);
    m_pages->addWidget(analysisPage);

    auto* optionsPage = new QWidget(m_pages);
    optionsPage->setObjectName(QStringLiteral("tbspell3"));
    auto* optionsLayout = new QVBoxLayout(optionsPage);
    m_usePopup = new QCheckBox(QStringLiteral("Helyi menü megjelenítése az ajánlott szavakkal"), optionsPage);
    m_usePopup->setObjectName(QStringLiteral("chk_spell2"));
    m_automaticNext = new QCheckBox(QStringLiteral("Műveletvégzés után ugrás a következőre"), optionsPage);
    m_automaticNext->setObjectName(QStringLiteral("chk_spell1"));
    m_moreOptions = new QPushButton(QStringLiteral("További beállítások..."), optionsPage);
    m_moreOptions->setObjectName(QStringLiteral("btn_spell1"));
    optionsLayout->addWidget(m_usePopup);
    optionsLayout->addWidget(m_automaticNext);
    optionsLayout->addWidget(m_moreOptions);
    optionsLayout->addStretch(1);
    m_pages->addWidget(optionsPage);

    // Loading the settings does not write them back: setChecked() does not emit clicked, the
    // signal connected below.
    m_usePopup->setChecked(nrv::settings().flag(Setting::SpellUseMenu));
    m_automaticNext->setChecked(nrv::settings().flag(Setting::SpellAutomaticNext));
    connect(m_usePopup, &QCheckBox::clicked, this, &SpellingSidePanel::writeOptions);
    connect(m_automaticNext, &QCheckBox::clicked, this, &SpellingSidePanel::writeOptions);
    connect(m_moreOptions, &QPushButton::clicked, this, &SpellingSidePanel::optionsRequested);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { replaceWithSuggestion(true); });
    connect(m_suggestions, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // Clearing the list also changes the current text, to an empty one, and the placeholder
        // line is no word: neither may overwrite the word box.
        if (m_state == ListState::Suggestions && !text.isEmpty())
            m_word->setEditText(text);
    });
    // The right button checks again from the selection, so the word found is skipped.
    connect(m_suggestions, &QWidget::customContextMenuRequested, this, [this] { check(); });
    connect(m_lastReplacement, &QPushButton::clicked, this, &SpellingSidePanel::backToLastReplacement);
    connect(m_analyse, &QPushButton::clicked, this, &SpellingSidePanel::analyse);
    // A check belongs to the document it started in.
    host.whenTabChanges(this, [this] { stopCheck(); });
}

void SpellingSidePanel::setToolBarActions(QAction* check, QAction* addWord, QAction* hyphenation, QAction* options)
{
    m_toolBar->clear();
    // A null entry becomes a separator. The casts give the list one element type, since a bare
    // nullptr would stop its deduction.
    for (QAction* a : {check, addWord, static_cast<QAction*>(nullptr), hyphenation, static_cast<QAction*>(nullptr), options}) {
        if (a)
            m_toolBar->addAction(a);
        else
            m_toolBar->addSeparator();
    }
}

void SpellingSidePanel::setAnalyseAction(QAction* analyse)
{
    // The constructor's direct connection goes first; with both in place one click would analyse
    // twice when the action's handler calls analyse() as well.
    disconnect(m_analyse, &QPushButton::clicked, this, nullptr);
    connect(m_analyse, &QPushButton::clicked, analyse, &QAction::trigger);
}

void SpellingSidePanel::writeOptions()
{
    nrv::settings().setFlag(Setting::SpellUseMenu, m_usePopup->isChecked());
    nrv::settings().setFlag(Setting::SpellAutomaticNext, m_automaticNext->isChecked());
}

void SpellingSidePanel::focusDocument()
{
    m_document.focusEditor();
}

// An active index below 0 means no spelling dictionary. When every source fails the caller gives
// up, and the user starts the check again after choosing one.
bool SpellingSidePanel::ensureDictionary()
{
    if (m_spelling.activeIndex(SpellService::Kind::Spelling) >= 0)
        return true;
    // The library is part of the program: only the dictionaries the settings name are loaded.
    if (m_spelling.loadChosen(SpellService::dictionaryFolder()) && m_spelling.activeIndex(SpellService::Kind::Spelling) >= 0)
        return true;
    // Nothing chosen yet: the interface language's dictionary, where the system has it.
    if (m_spelling.activeIndex(SpellService::Kind::Spelling) < 0 && m_spelling.chooseInterfaceLanguage())
        return true;
    m_pages->setCurrentIndex(OptionsPage);
    emit optionsRequested();
    return false;
}

bool SpellingSidePanel::check()
{
    // A check asked for while one runs starts again from where the user is now.
    stopCheck(false);
    DocEditor* editor = m_document.editor();
    if (!editor || editor->buffer().textLength() == 0 || !ensureDictionary())
        return false;
    m_pages->setCurrentIndex(SuggestionsPage);
    if (m_filter) {
        m_filter->forceFullTextCheck();
        // The list was made for another highlighter: it is made again first, and the user
        // ticks its classes before the next check.
        if (!m_filter->checksWholeText() && !m_filter->listedForActiveHighlighter()) {
            m_pages->setCurrentIndex(OptionsPage);
            m_filter->refresh();
            return false;
        }
    }

    const SpellScanner scanner = scannerOf(editor);
    // The pass goes on only if the selection is still exactly the word it last selected. With the
    // word at 10 to 14 still selected, a new call keeps the pass; if the user has selected 10 to
    // 12 instead, a new pass starts and remembers that selection.
    const bool continues =
        m_pass.editor == editor && editor->selStart() == m_pass.wordStart && editor->selStart() + editor->selLength() == m_pass.wordEnd;
    // The selection is stored before the code below moves it, as endPass() restores it. The two -1
    // values say that no word has been selected yet, and a start at index 0 picks the wording of
    // the final message.
    if (!continues)
        m_pass = {editor, editor->anchorIndex(), editor->caretIndex(), -1, -1, editor->selStart() == 0, false};
    int line = 0;
    int column = 0;
    if (editor->selAvail()) {
        const int start = editor->selStart();
        const BufferCoord at = editor->buffer().coordFromIndex(start);
        // The scan position comes from the old start, not the moved one: for a selection at 10,
        // the coordinate is that of 10 while the selection start goes to 11. The last argument of
        // startColumn() tells it that a selection was there. The limit keeps the new start within
        // the text.
        editor->setSelStart(qMin(start + 1, editor->buffer().textLength()));
        line = at.Line;
        column = scanner.startColumn(at.Line, at.Char, true);
    } else {
        const BufferCoord at = editor->caretXY();
        line = at.Line;
        column = scanner.startColumn(at.Line, at.Char, false);
    }

    nrv::messages().showInfo(QString(), MessageLevel::Plain, {.toStatus = false});
    nrv::messages().showInfo(checkingText(), MessageLevel::Plain, {.toStatus = false});
    m_state = ListState::Checking;
    m_suggestions->clear();
    m_found = false;
    SpellCheckRun::Request request;
    request.editor = editor;
    request.from = {line, column};
    request.check = [this](const QString& word) { return m_spelling.checkWord(word); };
    // In an HTML page only what a reader sees is checked, never the markup.
    if (isHtmlPage(*editor))
        request.readable = [](QStringView text) { return ReadableHtmlText::mask(text); };
    request.counts = classFilter();
    request.apostrophesJoin = apostrophesJoin();
    const QString file = m_document.fileName();
    request.caption = file.isEmpty() ? m_document.caption() : QFileInfo(file).fileName();
    // m_run and both connections have to be in place before start(): a short run can finish inside
    // it, and checkEnded() drops a run that is not m_run.
    m_run = new SpellCheckRun(request, this);
    m_checkClock.start();
    connect(m_run, &SpellCheckRun::progressed, this, [this](int percent) {
        // A long check says how far it got; a short one ends before that would tell anything.
        if (m_checkClock.elapsed() >= SpellCheckRun::listAfterMs) {
            nrv::messages().showPanelText(3, checkingText() + QStringLiteral(" %1%").arg(percent));
            m_progressShown = true;
        }
    });
    connect(m_run, &SpellCheckRun::finished, this, [this, run = m_run](SpellCheckRun::Outcome outcome) { checkEnded(run, outcome); });
    m_run->start();
    // For a run that finished inside start(), checkEnded() has already set m_found. For one still
    // going it is the false set above, and checkFinished brings the result.
    return m_found;
}

bool SpellingSidePanel::checking() const
{
    return m_run && m_run->isRunning();
}

bool SpellingSidePanel::stopCheck(bool say)
{
    if (!checking())
        return false;
    // checkEnded() reads the flag while stop() runs; afterwards it goes back to its default, so
    // only this one stop is silent. That works only if finished is emitted before stop() returns.
    // check() passes false, as a restart is no interruption to report.
    m_sayStop = say;
    m_run->stop();
    m_sayStop = true;
    return true;
}

QString SpellingSidePanel::checkingText()
{
    return QStringLiteral("Szóellenőrzés...");
}

void SpellingSidePanel::checkEnded(SpellCheckRun* run, SpellCheckRun::Outcome outcome)
{
    // A signal from a run that is no longer the current one is ignored, so it cannot clear the
    // list of its successor.
    if (run != m_run)
        return;
    // m_run is cleared first, so checking() is already false for whoever hears checkFinished. The
    // deletion is deferred because the run is still emitting its signal and its hit is read below.
    m_run = nullptr;
    run->deleteLater();
    nrv::messages().showInfo(QString(), MessageLevel::Plain, {.toStatus = false});
    if (std::exchange(m_progressShown, false))
        nrv::messages().showPanelText(3, QString());
    DocEditor* editor = m_document.editor();
    // The document went out of view meanwhile: what was found there is not shown here.
    if (outcome == SpellCheckRun::Outcome::Found && editor != run->editor())
        outcome = SpellCheckRun::Outcome::Stopped;
    m_state = ListState::Suggestions;
    m_suggestions->clear();
    if (outcome == SpellCheckRun::Outcome::Stopped) {
        if (m_sayStop)
            nrv::messages().showInfo(QStringLiteral("Szóellenőrzés: ") + nrv::texts().word(112), MessageLevel::Plain,
                                     {.timed = true}); // "Megszakítva!"
        emit checkFinished(false);
        return;
    }
    if (outcome == SpellCheckRun::Outcome::NotFound) {
        endPass();
        focusDocument();
        emit checkFinished(false);
        return;
    }
    const SpellScanner::Hit& hit = run->hit();
    if (hit.check.status == SpellService::WordStatus::NoSuggestion) {
        m_suggestions->addItem(noSuggestion());
        m_state = ListState::NoSuggestion;
    } else {
        m_suggestions->addItems(hit.check.suggestions);
    }
    m_found = true;
    showHit(hit.line, hit.column, hit.word);
    // Decides the closing message: once a word was found, the pass ends by saying there are no
    // more, not that there were none.
    m_pass.found = true;
    focusDocument();
    emit checkFinished(true);
}

// Records the selection made by the pass itself; the end is exclusive. Code that selects a word or
// its replacement has to call this, or the next check() takes the selection for the user's and
// starts a new pass.
void SpellingSidePanel::passSelected(int start, int end)
{
    m_pass.wordStart = start;
    m_pass.wordEnd = end;
}

void SpellingSidePanel::endPass()
{
    // Says what the pass found, and gives the user the selection it started from: the last word
    // it selected is no selection of the user's (a preview would show only that word).
    const CheckPass pass = std::exchange(m_pass, {});
    // The pass was emptied first, so the next check() starts afresh. The selection is put back
    // only while the pass's own editor is in front; another document keeps its caret.
    if (pass.editor == m_document.editor()) {
        // Replacements may have shortened the text: an anchor at 100 in a text now 97 long becomes
        // 97.
        const int length = pass.editor->buffer().textLength();
        pass.editor->selectRange(qMin(pass.anchor, length), qMin(pass.caret, length));
        pass.editor->ensureCursorPosVisible();
    }
    nrv::messages().showBox(pass.found ? QStringLiteral("Nincs több hibásan írt szó a dokumentum végéig.")
                                : pass.fromTextStart
                                ? QStringLiteral("A szóellenőrzés nem talált hibásan írt szót.")
                                : QStringLiteral("A szóellenőrzés nem talált hibásan írt szót a kurzortól a dokumentum végéig."),
                            Notice::Information);
}

// Selects the hit and, if the option is on, opens the popup one line height below the caret point.
// A word of 4 characters at index 20 is selected as 20 to 24.
void SpellingSidePanel::showHit(int line, int column, const QString& word)
{
    DocEditor* editor = m_document.editor();
    const int start = editor->buffer().indexFromCoord({column, line});
    editor->selectRange(start, start + int(word.size()));
    passSelected(start, start + int(word.size()));
    editor->ensureCursorPosVisible();
    m_word->setEditText(word);
    if (m_usePopup->isChecked() && m_suggestions->count() > 0) {
        buildPopup();
        const QPoint at = editor->caretPoint() + QPoint(0, editor->lineHeight());
        // popup() does not wait for a choice: checkEnded() goes on to emit checkFinished while the
        // menu is open, and the choice comes later through popupChosen().
        m_popup->popup(editor->viewport()->mapToGlobal(at));
    }
}

void SpellingSidePanel::buildPopup()
{
    if (!m_popup) {
        m_popup = new QMenu(this);
        m_popup->setObjectName(QStringLiteral("pSpell"));
    }
    QStringList lines;
    for (int i = 0; i < m_suggestions->count(); ++i)
        lines << m_suggestions->item(i)->text();
    fillPopup(m_popup, lines, [this](int tag, const QString& suggestion) { popupChosen(tag, suggestion); });
}

// Shared by the panel's popup and the editor menu, which differ in what chosen does. Each item
// holds its own copy of the callback, so the choice can come long after this call.
void SpellingSidePanel::fillPopup(QMenu* menu, const QStringList& lines, const std::function<void(int, const QString&)>& chosen)
{
    menu->clear();
    for (int i = 0; i < lines.size(); ++i) {
        const QString& suggestion = lines.at(i);
        QString caption = suggestion;
        // Digits 1 to 6 go to the first six lines because 7 to 9 belong to the fixed items below.
        // Ampersands are doubled so that Qt does not read them as shortcut marks: R&D in first
        // place becomes &1: R&&D.
        if (i < 6)
            caption = QStringLiteral("&%1: %2").arg(i + 1).arg(QString(suggestion).replace(QLatin1Char('&'), QStringLiteral("&&")));
        QAction* item = menu->addAction(caption);
        item->setToolTip(suggestion);
        QObject::connect(item, &QAction::triggered, menu, [chosen, suggestion] { chosen(0, suggestion); });
    }
    menu->addSeparator();
    // The tag serves both as the shortcut digit and as the number handed to chosen; the second
    // number is the index of the caption text.
    const struct
    {
        int tag;
        int text;
    } fixed[] = {{7, 21}, {8, 20}, {9, 17}}; // "Kihagyás", "Hozzáadás a szótárhoz", "Szóellenőrző panel megjelenítése"
    for (const auto& f : fixed) {
        QAction* item = menu->addAction(QStringLiteral("&%1: %2").arg(f.tag).arg(nrv::texts().general(f.text)));
        QObject::connect(item, &QAction::triggered, menu, [chosen, tag = f.tag] { chosen(tag, QString()); });
    }
}

bool SpellingSidePanel::fillSuggestionsForWordAt(QMenu* menu, int line, int column)
{
    menu->clear();
    DocEditor* editor = m_document.editor();
    if (!editor || editor->buffer().textLength() == 0)
        return false;
    // A right click never asks for options: the dictionaries the settings name are tried once.
    if (m_spelling.activeIndex(SpellService::Kind::Spelling) < 0) {
        // After a failed try later right clicks return at once instead of loading again; a
        // dictionary made active elsewhere gets past the test above.
        if (m_quietLoadTried)
            return false;
        m_quietLoadTried = true;
        m_spelling.loadChosen(SpellService::dictionaryFolder());
        if (m_spelling.activeIndex(SpellService::Kind::Spelling) < 0 && !m_spelling.chooseInterfaceLanguage())
            return false;
    }
    const SpellScanner scanner = scannerOf(editor);
    SpellScanner::Hit word = scanner.wordAt(line, column, characterFilter());
    if (!word.found())
        return false;
    word.check = m_spelling.checkWord(word.word);
    const bool noSuggestions = word.check.status == SpellService::WordStatus::NoSuggestion;
    if (word.check.status != SpellService::WordStatus::Misspelled && !noSuggestions)
        return false;
    const QStringList lines = noSuggestions ? QStringList{noSuggestion()} : word.check.suggestions;
    fillPopup(menu, lines, [this, word, lines, noSuggestions](int tag, const QString& suggestion) {
        // The word is chosen as the check would have found it; text changed since is left alone.
        DocEditor* editor = m_document.editor();
        // Columns count from 1, hence column - 1: a word of 4 characters at column 5 must still be
        // what mid(4, 4) returns. The line count is tested first, as lines may have been deleted
        // since the menu was filled.
        if (!editor || word.line > editor->buffer().lineCount()
            || editor->buffer().lineText(word.line).mid(word.column - 1, word.word.size()) != word.word)
            return;
        m_pages->setCurrentIndex(SuggestionsPage);
        m_suggestions->clear();
        m_suggestions->addItems(lines);
        m_state = noSuggestions ? ListState::NoSuggestion : ListState::Suggestions;
        const int start = editor->buffer().indexFromCoord({word.column, word.line});
        // A run of the check from the word clicked, which ends with the caret back there.
        m_pass = {editor, start, start, -1, -1, start == 0, true};
        editor->selectRange(start, start + int(word.word.size()));
        // Marks the clicked word as the pass's own, so a check() started by popupChosen()
        // continues this pass and endPass() puts the caret back at the word.
        passSelected(start, start + int(word.word.size()));
        m_word->setEditText(word.word);
        popupChosen(tag, suggestion);
        focusDocument();
    });
    return true;
}

bool SpellingSidePanel::apostrophesJoin() const
{
    return SpellScanner::apostrophesJoinWith(m_spelling.wordCharacters());
}

// The scanner reads lines through a raw editor pointer, so it must not outlive the editor. Its
// apostrophe rule has to match the one in check()'s request, or the start column and the run would
// split words differently.
SpellScanner SpellingSidePanel::scannerOf(DocEditor* editor) const
{
    SpellScanner scanner(editor->buffer().lineCount(), [editor](int line) { return editor->buffer().lineText(line); });
    scanner.setApostrophesJoin(apostrophesJoin());
    return scanner;
}

// check() has already turned away a list made for another highlighter, so that test matters for
// the editor menu, which then ignores the classes. The returned function asks m_filter at each
// call and so needs this panel to exist.
std::function<bool(int, int)> SpellingSidePanel::classFilter()
{
    if (!m_filter || m_filter->checksWholeText() || !m_filter->listedForActiveHighlighter())
        return {};
    m_filter->buildFilter(false);
    if (m_filter->filter().isEmpty())
        return {};
    return [this](int line, int column) { return m_filter->tokenMatches(line, column); };
}

bool SpellingSidePanel::isHtmlPage(const DocEditor& editor) const
{
    const QString file = m_document.fileName();
    // An unsaved page tells by its first characters.
    return ReadableHtmlText::isHtmlDocument(
        file, file.isEmpty() ? editor.buffer().textRange(0, qMin(editor.buffer().textLength(), 4096)) : QString());
}

// Adds the readable mask to the class filter. The mask is worked out once from the whole text and
// looked up by index, so the returned function is right only while the text stays unchanged and
// the editor exists; fillSuggestionsForWordAt() uses it at once.
std::function<bool(int, int)> SpellingSidePanel::characterFilter()
{
    std::function<bool(int, int)> classes = classFilter();
    // In an HTML page only what a reader sees is checked, never the markup.
    DocEditor* editor = m_document.editor();
    if (!editor || !isHtmlPage(*editor))
        return classes;
    return [editor, classes, readable = ReadableHtmlText::mask(editor->buffer().text())](int line, int column) {
        const int at = editor->buffer().indexFromCoord({column, line});
        return at >= 0 && at < readable.size() && readable.testBit(at) && (!classes || classes(line, column));
    };
}

// Carries out a popup choice, then may go on to the next word: skip, tag 7, always does, the
// others only with automatic continuation.
void SpellingSidePanel::popupChosen(int tag, const QString& suggestion)
{
    // The placeholder line has tag 0 like a suggestion; turned into 7 it skips the word instead of
    // replacing it with the placeholder text.
    if (tag == 0 && suggestion == noSuggestion())
        tag = 7;
    if (tag == 0) {
        // replaceWithSuggestion() takes the list's current item, so the chosen text is looked up
        // and made current first.
        const QList<QListWidgetItem*> items = m_suggestions->findItems(suggestion, Qt::MatchExactly);
        if (!items.isEmpty())
            m_suggestions->setCurrentItem(items.first());
        m_state = ListState::Suggestions;
        // False, because the check() at the end of this method continues; with true one choice
        // would start two checks.
        replaceWithSuggestion(false);
    } else if (tag == 8) {
        if (DocEditor* editor = m_document.editor())
            m_spelling.userWord(SpellService::UserWordOperation::Add, editor->selText());
    } else if (tag == 9) {
        emit panelToggleRequested();
    }
    if (m_automaticNext->isChecked() || tag == 7)
        check();
}

void SpellingSidePanel::replaceWithSuggestion(bool fromList)
{
    DocEditor* editor = m_document.editor();
    QListWidgetItem* chosen = m_suggestions->currentItem();
    // Without a selected word there is nothing to replace: inserting would add text.
    if (m_state != ListState::Suggestions || !editor || !chosen || !editor->selAvail())
        return;
    const QString suggestion = chosen->text();
    const int start = editor->selStart();
    // The caption, for example teh>the, needs the old word, so it is made before the replacement.
    m_lastReplacement->setText(editor->selText() + QLatin1Char('>') + suggestion);
    m_lastText = suggestion;
    editor->replaceSelectedText(suggestion);
    m_lastPosition = start;
    m_lastFile = m_document.fileName();
    // The new word stays selected and becomes the pass's word, so the next check() continues the
    // pass behind it. When 3 characters at 10 become 5, the pass holds 10 to 15 instead of 10 to
    // 13.
    editor->selectRange(start, start + int(suggestion.size()));
    passSelected(start, start + int(suggestion.size()));
    if (m_automaticNext->isChecked() && fromList)
        check();
}

void SpellingSidePanel::addSelectedWord()
{
    const DocEditor* editor = m_document.editor();
    const QString word = editor ? editor->selText() : QString();
    // Without an editor the word is empty; a result other than 1 counts as a failure.
    if (m_spelling.userWord(SpellService::UserWordOperation::Add, word) != 1)
        nrv::messages().showBox(nrv::texts().message(2), Notice::Information); // "A művelet nem sikerült!"
}

void SpellingSidePanel::analyse()
{
    const QString word = m_word->currentText().trimmed();
    if (word.isEmpty())
        return;
    QString stems = m_spelling.stems(word);
    if (stems.isEmpty())
        stems = noSuggestion();
    m_analysis->setPlainText(m_spelling.hyphenate(word) + QStringLiteral("\n-\n") + stems);
    // The box doubles as a list of analysed words: a new one goes to the top, one already there is
    // not added again.
    if (m_word->findText(word) < 0) {
        m_word->insertItem(0, word);
        m_word->setCurrentIndex(0);
    }
}

void SpellingSidePanel::backToLastReplacement()
{
    // No file is on record: either nothing was replaced yet, or the last replacement was in a
    // document without a file name. The button goes back to its plain caption.
    if (m_lastFile.isEmpty()) {
        m_lastReplacement->setText(lastReplacementCaption());
        return;
    }
    if (!m_host.openDocument(m_lastFile) || m_document.fileName() != m_lastFile)
        return;
    DocEditor* editor = m_document.editor();
    // Both ends are cut to the present length: with position 95, a text of 8 characters and a
    // document of 100, the selection is 95 to 100.
    const int start = qMin(m_lastPosition, editor->buffer().textLength());
    editor->selectRange(start, qMin(start + int(m_lastText.size()), editor->buffer().textLength()));
    editor->ensureCursorPosVisible();
    focusDocument();
}

void SpellingSidePanel::showOptionsPageOrDialog()
{
    // The first call shows the page; another one while it is showing asks for the dialog.
    if (m_pages->currentIndex() == OptionsPage) {
        emit optionsRequested();
        return;
    }
    m_pages->setCurrentIndex(OptionsPage);
}

void SpellingSidePanel::showHyphenationPage()
{
    m_pages->setCurrentIndex(AnalysisPage);
    // Only the hyphenation is written, without the stems that analyse() adds. With an empty word
    // box the earlier text stays.
    const QString word = m_word->currentText().trimmed();
    if (!word.isEmpty())
        m_analysis->setPlainText(m_spelling.hyphenate(word));
}
