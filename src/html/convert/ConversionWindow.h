#pragma once
// The conversion window: a source (the selection or whole text, the clipboard, or a list of
// files), a destination (a new document, the clipboard, the current document, or one target
// file per source) and the options of one of four modes: HTML to text, RTF to HTML (not built),
// text to HTML and source code to highlighted HTML. File lists run with a progress bar and a
// stop button; their failures are gathered and shown together at the end.
#include <QDialog>
#include <QPointer>
#include <functional>

#include "html/convert/ConversionChoices.h"
#include "html/convert/TextToHtml.h"

class ActiveDocument;
class DocumentOpener;
class Help;
class HighlighterStore;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

class ConversionWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { HtmlToText, RtfToHtml, TextToHtml, SourceCode };

    struct Services
    {
        ActiveDocument& document;
        DocumentOpener& opener;
        HighlighterStore* highlighters = nullptr; // for listed files' source export
        Help* help = nullptr;                     // F1 opens the mode's page
    };
    ConversionWindow(Services services, QWidget* parent);

    // Sets the window up for a mode as its command does; the caller shows it.
    void prepare(Mode mode, const QString& caption);
    Mode mode() const { return m_mode; }

    // An attribute text picked in a tag dialog, appended to the field that asked for it.
    void appendPickedAttributes(const QString& attributes);

    // The files the run takes and writes (parallel lists).
    QStringList sources() const;
    QStringList targets() const;
    void addSources(const QStringList& files);
    // Files dropped for a conversion are what it converts.
    void chooseFileSource();
    // A right click on a listed file opens it in the program the mode's files belong to.
    void openListedFile(bool target, int row);
    // The mode's help page ("convert-html2txt", "convert-txt2html"; none for the others).
    QString helpKey() const { return m_helpKey; }

    // The run of the OK button; public for the tests.
    void run();

protected:
    void closeEvent(QCloseEvent* event) override;

signals:
    // The rule ("hr") or link ("a") attribute button: a tag dialog is to pick the attributes, which
    // come back through appendPickedAttributes.
    void attributesWanted(const QString& tag);

private:
    QWidget* buildSourceGroup();
    QWidget* buildDestinationGroup();
    QWidget* buildHtmlToTextPage();
    QWidget* buildTextToHtmlPage();
    QWidget* buildRtfPage();
    QWidget* buildCommonGroups();
    void rebuildTargets();
    void updateFrameBox();
    QList<QWidget*> settingControls() const;
    void loadSettings();
    void storeSettings() const;
    void browseSources();
    void addOpenFiles();
    void toggleCurrentFile(bool on);
    void removeSource();

    bool checkNumber(QLineEdit* field, const QString& name);
    HtmlToTextChoices htmlToTextChoices() const;
    // The option list for one source; `fileName` gives the title from a listed file's name.
    TextToHtmlOptions textToHtmlOptions(const QString& sourceText, const QString& fileName, bool listed) const;
    // The mode's conversion of one text, then the accent conversion; empty `error` on success.
    QString converted(const QString& text, const QString& fileName, bool listed, bool fromEditor, QString& error) const;
    bool previewAccepted(const QString& sourceText);
    void runFiles(QStringList& errors);
    void deliver(const QString& result, bool fromSelection);
    // A result in a new document: text for the HTML-to-text mode, a web page otherwise.
    void openResult(const QString& result);
    QString readSourceText(bool& fromSelection) const;

    Services m_services;
    Mode m_mode = Mode::HtmlToText;
    bool m_stop = false;
    QString m_helpKey;
    QLineEdit* m_pickField = nullptr;

    QStackedWidget* m_pages = nullptr; // settings, progress
    QStackedWidget* m_modes = nullptr;
    QRadioButton* m_fromSelection = nullptr;
    QRadioButton* m_fromClipboard = nullptr;
    QRadioButton* m_fromFiles = nullptr;
    QCheckBox* m_currentFile = nullptr;
    QListWidget* m_sourceList = nullptr;
    QRadioButton* m_toNew = nullptr;
    QRadioButton* m_toClipboard = nullptr;
    QRadioButton* m_toCurrent = nullptr;
    QRadioButton* m_toFiles = nullptr;
    QListWidget* m_targetList = nullptr;
    QLineEdit* m_extension = nullptr;
    QProgressBar* m_progress = nullptr;

    // HTML to text
    QGroupBox* m_headings = nullptr;
    QRadioButton* m_caseNone = nullptr;
    QRadioButton* m_caseFirst = nullptr;
    QRadioButton* m_caseUpper = nullptr;
    QGroupBox* m_headingBreaks = nullptr;
    QLineEdit* m_breaksBefore = nullptr;
    QLineEdit* m_breaksAfter = nullptr;
    QCheckBox* m_keepHead = nullptr;
    QCheckBox* m_keepScript = nullptr;
    QCheckBox* m_keepPhp = nullptr;
    QCheckBox* m_keepComment = nullptr;
    QGroupBox* m_titleLine = nullptr;
    QLineEdit* m_breaksAfterTitle = nullptr;
    QCheckBox* m_keepDoubleBlanks = nullptr;
    QCheckBox* m_keepLineBreaks = nullptr;
    QCheckBox* m_textPreview = nullptr;

    // text to HTML
    QGroupBox* m_title = nullptr;
    QGroupBox* m_titleFromFile = nullptr;
    QCheckBox* m_nameOnly = nullptr;
    QCheckBox* m_capitals = nullptr;
    QRadioButton* m_titleFirstChars = nullptr;
    QLineEdit* m_titleCount = nullptr;
    QRadioButton* m_titleGiven = nullptr;
    QLineEdit* m_titleText = nullptr;
    QCheckBox* m_charsetOn = nullptr;
    QComboBox* m_charset = nullptr;
    QCheckBox* m_compact = nullptr;
    QCheckBox* m_frame = nullptr;
    QGroupBox* m_styled = nullptr;
    QComboBox* m_scheme = nullptr;
    QPlainTextEdit* m_styleSheet = nullptr;
    QGroupBox* m_rules = nullptr;
    QLineEdit* m_ruleCount = nullptr;
    QCheckBox* m_ruleFormatOn = nullptr;
    QLineEdit* m_ruleAttributes = nullptr;
    QGroupBox* m_links = nullptr;
    QLineEdit* m_linkAttributes = nullptr;
    QLineEdit* m_atSign = nullptr;
    QRadioButton* m_breaks = nullptr;
    QRadioButton* m_pre = nullptr;
    QCheckBox* m_keepBlankPairs = nullptr;
    QList<QCheckBox*> m_extraOn;
    QList<QPlainTextEdit*> m_extraText;
    QCheckBox* m_htmlPreview = nullptr;

    // every mode
    QGroupBox* m_accents = nullptr;
    QComboBox* m_accentMode = nullptr;
    QCheckBox* m_overwrite = nullptr;
    QGroupBox* m_openAfter = nullptr;
    QRadioButton* m_openHere = nullptr;
    QRadioButton* m_openDefault = nullptr;
};
