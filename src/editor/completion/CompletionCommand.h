#pragma once
// The completion key (Ctrl+Space, setting 246) and the completion lists it drives in every
// document editor: the tag list (attributes and values from the tag reference, or the user's
// words and the highlighter's keywords), the clip list (the loaded clip library's clips after
// its activating character), the clip-tag list (a simple library's names and values) and the
// code-pattern list (opened by the language's fire characters).
//
// The key records a selected word in the user's word list (or removes it), switches the clip
// library to the one of the language at the caret (and runs again when it is loaded), or opens
// the list the place calls for; pressed twice within 500 ms it offers the clip libraries.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "editor/completion/CompletionProposal.h"
#include "editor/completion/TagListBuilder.h"
#include "editor/completion/CompletionWordList.h"

class ClipLibrary;
class ClipLibraryLoader;
class DocEditor;
class LangDefinitions;
class MarkupInsertion;
class TagDescriptions;

// What the command needs from outside the editor layer.
class CompletionHost
{
public:
    virtual ~CompletionHost() = default;
    virtual DocEditor* activeEditor() const = 0;
    virtual QString activeFileName() const = 0; // "" for a document not saved to a file
    // The language selector shows a language (the language is followed at the caret).
    virtual bool followsLanguage() const = 0;
    // The menu of clip libraries at the caret.
    virtual void showClipLibraries(DocEditor* editor) = 0;
    // F1 and F2 while the tag list shows: the reference at the tag, the options page.
    virtual void openReference(const QString& tag) = 0;
    virtual void openTagOptions() = 0;
    // Esc belongs to the list while it shows.
    virtual void setEscapeEnabled(bool enabled) = 0;
    // A one-line answer; false when cancelled.
    virtual bool askText(const QString& caption, QString& answer) = 0;
    // The active tab's preview, where it hides the editor, gives the editor back.
    virtual void leavePreview() = 0;
};

class CompletionCommand : public QObject
{
    Q_OBJECT
public:
    // The tag list offers what `reference` describes; the command fills it from the reference file.
    CompletionCommand(LangDefinitions& defs, CompletionHost& host, ClipLibraryLoader& loader, TagDescriptions& reference,
                      QObject* parent = nullptr);
    ~CompletionCommand() override;

    // The lists serve this editor too.
    void attach(DocEditor* editor);
    void detach(DocEditor* editor);

    // The completion key.
    void run();

    // ---- clips
    // Clips go in through the program's insertion routine; without one nothing is inserted.
    void setMarkupInsertion(MarkupInsertion* markup) { m_markup = markup; }
    // Inserts the clip of a library entry into the active document (repeat block, "|" caret
    // and selection, template variables); false when nothing was inserted.
    bool insertClip(int entry);
    bool insertClipByName(const QString& name);
    // The library's activating character while automatic insertion is on (setting 40), else "".
    QString clipTrigger() const;
    bool hasClip(const QString& name) const;
    int currentEntry() const { return m_currentEntry; }
    void setCurrentEntry(int entry);
    // The values of a simple library's entry, or (without a name) its names that the tag
    // before the caret lacks, in the clip-tag list; false when there is nothing to offer.
    bool offerParameterValues(const QString& name);

    // ---- the tag list
    // Fills the tag list for the text before the caret; true when it has entries.
    bool refreshTagList(const QString& input);
    // Opens the tag list when one of its entries begins with `word` (typing, setting 292).
    void offerTagList(const QString& word);
    bool loadReference(); // "Patterns/htmltagreference.lst"; true when the file exists
    TagDescriptions& reference() { return m_reference; }
    QString currentReferenceTag() const { return m_referenceTag; }
    bool tagListShows() const { return m_tagList->isVisible(); }

    CompletionWordList& words() { return m_words; }
    void reloadWords();

    void closeLists();
    bool doublePressArmed() const { return m_doublePress.isActive(); }
    QString announcedLanguage() const { return m_announced; }

    CompletionProposal* tagList() const { return m_tagList; }
    CompletionProposal* clipList() const { return m_clipList; }
    CompletionProposal* clipTagList() const { return m_clipTagList; }
    CompletionProposal* codeList() const { return m_codeList; }
    // The code-template list's least width in pixels and the lines it shows (the settings'
    // "PatternWidth" and "PatternHeight"); values below 1 leave it as it is.
    void setCodeListSize(int width, int lines);

    static QString referenceFile();

signals:
    void currentEntryChanged(int entry);
    void wordListChanged();

private:
    class TagHandler;
    class ClipHandler;
    class ClipTagHandler;
    class CodeHandler;
    friend class TagHandler;
    friend class ClipHandler;
    friend class ClipTagHandler;
    friend class CodeHandler;

    const ClipLibrary& library() const;
    void libraryLoaded(const QString& name, bool runCompletion);
    bool prepareTagList(QString& input);
    void tagInsert(QString& value, int index);
    void tagInserted();
    void clipChosen(CompletionProposal* list, int row);
    void removeTypedToken(CompletionProposal* list);
    QString expandTemplateVars(DocEditor* e, const QString& text) const;

    LangDefinitions& m_defs;
    CompletionHost& m_host;
    MarkupInsertion* m_markup = nullptr;
    ClipLibraryLoader& m_loader;
    CompletionProposal* m_tagList;
    CompletionProposal* m_clipList;
    CompletionProposal* m_clipTagList;
    CompletionProposal* m_codeList;
    std::unique_ptr<TagHandler> m_tagHandler;
    std::unique_ptr<ClipHandler> m_clipHandler;
    std::unique_ptr<ClipTagHandler> m_clipTagHandler;
    std::unique_ptr<CodeHandler> m_codeHandler;
    TagDescriptions& m_reference;
    CompletionWordList m_words;
    QTimer m_doublePress;
    QString m_announced;
    QString m_referenceTag;
    int m_caretStep = -1;
    int m_currentEntry = -1;
    int m_clipTagChosen = -1; // the entry chosen from the clip-tag list's names
    bool m_rerun = false;     // the loader runs the command again: no second switch of library
};
