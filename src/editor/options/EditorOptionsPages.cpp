/*
 * Declares five options pages as tables of rows that pair named controls with settings, and adds
 * behaviour where a table is not enough. DeclaredOptionsPage takes the table at construction; the
 * subclasses then look the controls up by their row names to connect buttons, check numbers and
 * keep a sample current. The editing aids page also moves its bracket pairs and completion key to
 * and from the settings itself, using the two bracket pair functions near the end. Registration
 * hands the registry a factory for each page, while editorOptionsPages gives out the bare tables.
 */
#include "editor/options/EditorOptionsPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/panels/DeclaredOptionsPage.h"
#include "core/panels/OptionsUi.h"
#include "core/panels/PanelRegistry.h"
#include "core/settings/Settings.h"
#include "editor/control/LineNumberMargin.h"
#include "utils/TextPlaces.h"

using controls::control;

namespace {
using R = FormRow;
using S = Setting;

// The row names are the keys that EditorPage passes to control() and wholeNumber(), so renaming
// "edt_opt1", "lblopt1" or "btnmodify04" here means renaming it there too. The same bond holds
// between the other tables and their pages.
const OptionLine kEditorLines[] = {
    {{R::Check, "chk_opt11", "Visszavonások csoportosítása"}, S::EditorGroupUndo},
    {{R::Edit, "edt_opt1", "@lbl_opt1 Visszavonások száma:"}, S::EditorUndo},
    {{R::Check, "chk_opt77", "Beszúrás után kijelölés"}, S::ReferencesSelectAfterInsert},
    {{R::Check, "chk_opt89", "Kimenet a megjelenítő panelre"}, S::EditorTextToLog},
    {{R::Check, "chk_opt90", "Szintaxiskiemelés"}, S::EditorHighLight},
    {{R::Check, "chk_opt37", "Attribútumok idézőjelezése"}, S::EditorBorderChars},
    {{R::Edit, "edtopt37", "Idézőjel:"}, S::EditorBorderChar},
    {{R::Check, "chk_opt102", "Hivatkozások aláhúzása"}, S::EditorURLClickable},
    {{R::Group, "grpopt4", "Betűtípus"}},
    {{R::Label, "lbl_fonttype", "Betűtípus:"}},
    // The font's three settings share the label that shows it; the options transfer moves them together.
    {{R::Label, "lblopt1", "Courier New, 10"}, S::EditorFontName},
    {{R::None, "lblopt1"}, S::EditorFontSize},
    {{R::None, "lblopt1"}, S::EditorFontStyle},
    {{R::Button, "btnmodify04", "Betűtípus..."}},
    {{R::End}},
    {{R::None}, S::EditorUpperTag},
    {{R::Stretch}},
};
// The leading number is the one the page is registered under at the end; the two have to stay
// equal, as for the other four declarations.
const OptionsPageDeclaration kEditorPage{84, "opt2", kEditorLines, true};

// The preview group "grpopt1" is declared empty: MarginPage puts its sample editor into it.
const OptionLine kMarginLines[] = {
    {{R::CheckGroup, "grp_opt2", "Margó megjelenítése"}, S::MarginV},
    {{R::Check, "chk_opt10", "Sorszámozás megjelenítése"}, S::MarginC},
    {{R::Check, "chk_opt12", "Első sor a 0. sorszámú"}, S::MarginZ},
    {{R::Check, "chk_opt13", "Vezető nullák megjelenítése"}, S::MarginL},
    // The digits keep their defaults when the defaults button resets this page.
    {{R::Edit, "edtopt1", "Számjegyek:"}, S::MarginD},
    {{R::End}},
    {{R::Label, "lbl_opt6", "Számjegyek száma a margón"}},
    {{R::Group, "grpopt1", "Előnézet"}},
    {{R::End}},
    {{R::Stretch}},
};
const OptionsPageDeclaration kMarginPage{134, "opt4", kMarginLines};

// The "+" and "-" buttons do nothing by declaration alone; EditingAidsPage connects them to the
// pair list.
const OptionLine kEditingAidsLines[] = {
    {{R::Check, "chk_opt61", "Kijelölés zárójelbe foglalása"}, S::EditorPatterntoSelText},
    {{R::CheckGroup, "grp_opt15", "Automatikus zárójelpárok"}, S::EditorAutoBracket},
    // Filled and read by the page itself.
    {{R::CheckList, "lstopt4", nullptr}, S::EditorBracketItems},
    {{R::Buttons, "btn_opt19=+,btn_opt20=-"}},
    {{R::Edit, "edtopt21", "Párok:"}, S::EditorSearchTagMask},
    {{R::End}},
    {{R::Check, "chk_opt95", "Automatikus kiegészítés"}, S::WordCompletionAutoCompletion},
    {{R::HotKey, "hotkey4", "Kiegészítés gyorsbillentyűje:"}, S::WordCompletionHotKey},
    {{R::None}, S::EditorSearchTag},
    {{R::Stretch}},
};
const OptionsPageDeclaration kEditingAidsPage{147, "opt6", kEditingAidsLines};

// The line end combo is declared without entries, which EditingPage adds when it is created. The
// labels named after "@" are the ones its number checks quote.
const OptionLine kEditingLines[] = {
    {{R::Check, "chk_opt30", "Automatikus behúzás"}, S::EditorAutoIndent},
    {{R::Check, "chk_opt31", "A sor vége után soremelés"}, S::EditorScrollPastEol},
    {{R::Check, "chk_opt33", "Sorvégi szóközök eltávolítása"}, S::EditorTrimSpaces},
    {{R::Check, "chk_opt34", "Tabulátorok szóközzé"}, S::EditorTabsToSpaces},
    {{R::Edit, "edtopt14", "@lbl_opt14 Tabulátor mérete:"}, S::EditorTabSize},
    {{R::Edit, "edtopt15", "@lbl_opt15 Sorköz többlet:"}, S::EditorExtraLineSize},
    {{R::Edit, "edtopt132", "@lbl_opt13 Görgetés sorai:"}, S::EditorMouseWheel},
    {{R::Edit, "edtopt70", "Kiemelt sorhossz:"}, S::EditorMaxRangeHighligterSupportedLineLength},
    // Lines longer than this many characters are broken for display and the file opens read-only.
    {{R::Edit, "edtopt73", "Tördelt sorhossz (0: nincs):"}, S::EditorLongLineLimit},
    {{R::Edit, "edtopt69", "Határolók:"}, S::EditorTextDelimiterChars},
    {{R::Edit, "edtopt71", "Zárójelpárok:"}, S::EditorBracketsPairs},
    // The options transfer moves the line end between the setting's name and the combo's row.
    {{R::Combo, "edtopt19", "Alapértelmezett sorvég:"}, S::EditorDefaultEOL},
    {{R::Stretch}},
};
const OptionsPageDeclaration kEditingPage{148, "opt15", kEditingLines, true};

// How the style commands insert and try out a style.
const OptionLine kStyleLines[] = {
    {{R::Check, "chk_opt43", "Teljes stílusnév"}, S::StyleFullName},
    {{R::Edit, "edtopt16", "Stílus beszúrási maszk:"}, S::StyleMask},
    {{R::Check, "chk_opt51", "Stílus tesztnézet"}, S::StyleTestView},
    {{R::Edit, "edtopt18", "Teszt maszk:"}, S::StyleCSSTestMask},
    {{R::Stretch}},
};
// This page needs no behaviour of its own, so it is registered as a plain DeclaredOptionsPage over
// this table.
const OptionsPageDeclaration kStylePage{151, "opt16", kStyleLines};

// The editor: undo, quoting, links and the editor font.
class EditorPage : public DeclaredOptionsPage
{
public:
    // Looking the label up here relies on the base constructor having built the controls from the
    // table.
    EditorPage() : DeclaredOptionsPage(kEditorPage) { m_fontLabel = control<QLabel>(this, "lblopt1"); }

    void prepareAtCreation() override
    {
        // The group takes its title from the label inside it, so the caption text has one source.
        control<QGroupBox>(this, "grpopt4")->setTitle(controls::captionWithoutColon(control<QLabel>(this, "lbl_fonttype")));
        connect(control<QAbstractButton>(this, "btnmodify04"), &QAbstractButton::clicked, this, [this] {
            bool ok = false;
            // The dialog opens with the font the label is drawn in, and cancelling it leaves the
            // label as it was.
            const QFont f = QFontDialog::getFont(&ok, m_fontLabel->font(), window());
            if (ok)
                setFontLabel(f);
        });
    }
    bool validate() override { return wholeNumber("edt_opt1", textWithLabel("edt_opt1", "lbl_opt1")); }

private:
    // Font, text and hint change together, because the label is where the chosen font is kept
    // until the settings are stored. Courier New at 10 points reads "Courier New, 10", the form
    // the table declares.
    void setFontLabel(const QFont& f)
    {
        m_fontLabel->setFont(f);
        const QString t = f.family() + QStringLiteral(", ") + QString::number(f.pointSize());
        m_fontLabel->setText(t);
        m_fontLabel->setToolTip(t);
    }

    QLabel* m_fontLabel;
};

// The margin, with a small HTML skeleton whose gutter follows the controls.
class MarginPage : public DeclaredOptionsPage
{
public:
    MarginPage() : DeclaredOptionsPage(kMarginPage)
    {
        auto sampleGroup = control<QGroupBox>(this, "grpopt1");
        // The group is the sample's parent and so deletes it; m_sample is only a way to reach it.
        m_sample = new DocEditor(sampleGroup);
        m_sample->setObjectName(QStringLiteral("synopt"));
        m_sample->look().setMarginWidth(0, 0); // the line-number setting shows it
        QFont mono(QStringLiteral("Monospace"));
        mono.setStyleHint(QFont::TypeWriter);
        mono.setPointSize(9);
        m_sample->look().setFont(mono);
        m_sample->buffer().setText(QStringLiteral("<html>\n<head></head>\n<body></body>\n</html>"));
        m_sample->setReadOnly(true);
        m_sample->setEnabled(false);
        m_sample->setMinimumHeight(90);
        m_sample->look().setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A form layout takes the sample as a row across its whole width; another kind of layout
        // takes it as an ordinary widget.
        if (auto form = qobject_cast<QFormLayout*>(sampleGroup->layout()))
            form->addRow(m_sample);
        else if (sampleGroup->layout())
            sampleGroup->layout()->addWidget(m_sample);
        m_group = control<QGroupBox>(this, "grp_opt2");
        m_lineNumbers = control<QCheckBox>(this, "chk_opt10");
        m_fromZero = control<QCheckBox>(this, "chk_opt12");
        m_leadingZeros = control<QCheckBox>(this, "chk_opt13");
        m_digits = control<QLineEdit>(this, "edtopt1");
    }

    void prepareAtCreation() override
    {
        auto digitsLabel = control<QLabel>(this, "lbl_opt6");
        digitsLabel->setToolTip(digitsLabel->text());
        // The label names the digits field in its hint and in the check's message; shown under
        // the group it would stand alone, apart from its field.
        digitsLabel->hide();
        if (!digitsLabel->text().isEmpty())
            m_digits->setToolTip(digitsLabel->text());
        control<QGroupBox>(this, "grpopt1")->setTitle(nrv::texts().word(62));
        // Every control that shapes the margin leads to the same redraw, so applySample can read
        // them all afresh and needs to know nothing about which one changed.
        for (QCheckBox* b : {m_lineNumbers, m_leadingZeros, m_fromZero})
            connect(b, &QAbstractButton::toggled, this, &MarginPage::applySample);
        connect(m_group, &QGroupBox::toggled, this, &MarginPage::applySample);
        connect(m_digits, &QLineEdit::textChanged, this, &MarginPage::applySample);
    }
    // Runs on each showing: the title is read from the text table again, and the sample is redrawn
    // from whatever the controls hold by then.
    void shown() override
    {
        control<QGroupBox>(this, "grpopt1")->setTitle(nrv::texts().word(62));
        m_sample->setEnabled(false);
        applySample();
    }
    // The sample is redrawn explicitly, so it is right even when restoring the defaults changes no
    // control and no signal comes.
    void defaultsRestored() override { applySample(); }
    bool validate() override
    {
        auto label = control<QLabel>(this, "lbl_opt6");
        return wholeNumber("edtopt1", quoted(label->text()));
    }

private:
    // Builds a complete style from the controls and never from the stored settings, so the sample
    // shows edits before they are saved.
    void applySample()
    {
        LineNumberStyle style;
        style.visible = m_group->isChecked();
        style.numbers = m_lineNumbers->isChecked();
        style.fromZero = m_fromZero->isChecked();
        style.leadingZeros = m_leadingZeros->isChecked();
        bool ok = false;
        int digits = m_digits->text().toInt(&ok);
        // A text that is no number, or has blanks around it, is drawn with 2 digits. The range
        // then bounds the rest: "0" draws as 1 and "12" as 9. Only the sample is affected; the
        // field keeps its text and is checked by validate().
        if (!ok || m_digits->text().trimmed() != m_digits->text())
            digits = 2;
        style.digits = qBound(1, digits, 9);
        // The sample draws its margin as the documents' editors do.
        LineNumberMargin::apply(m_sample, style);
    }

    DocEditor* m_sample;
    QGroupBox* m_group;
    QCheckBox* m_lineNumbers;
    QCheckBox* m_fromZero;
    QCheckBox* m_leadingZeros;
    QLineEdit* m_digits;
};

// The editing aids: the selection in brackets, the automatic bracket pairs and word completion.
class EditingAidsPage : public DeclaredOptionsPage
{
public:
    EditingAidsPage() : DeclaredOptionsPage(kEditingAidsPage)
    {
        m_pairs = control<QListWidget>(this, "lstopt4");
        m_completionKey = control<QKeySequenceEdit>(this, "hotkey4");
    }

    void prepareAtCreation() override
    {
        connect(control<QAbstractButton>(this, "btn_opt19"), &QAbstractButton::clicked, this, [this] { addPair(); });
        connect(control<QAbstractButton>(this, "btn_opt20"), &QAbstractButton::clicked, this, [this] {
            // takeItem takes the item out of the list and hands it over to the caller, hence the
            // delete. Without a current item there is nothing to remove.
            if (m_pairs->currentItem())
                delete m_pairs->takeItem(m_pairs->currentRow());
        });
    }
    // Fills the two controls this page handles itself. The list is cleared first, so loading again
    // does not double the pairs.
    void load() override
    {
        const Settings& s = nrv::settings();
        m_pairs->clear();
        for (const BracketPair& p : bracketPairsFrom(s.text(Setting::EditorBracketItems)))
            addItem(p.line, p.on);
        // The key is read in the portable form that save() writes; both sides must use the same
        // format for the shortcut to survive a round trip.
        m_completionKey->setKeySequence(QKeySequence(s.text(Setting::WordCompletionHotKey), QKeySequence::PortableText));
    }
    // Reads the pairs in list order, so the stored text keeps the order shown. An unticked pair is
    // stored as switched off and not dropped; only the "-" button removes one.
    void save() override
    {
        Settings& s = nrv::settings();
        QList<BracketPair> pairs;
        for (int i = 0; i < m_pairs->count(); ++i)
            pairs.append({m_pairs->item(i)->text(), m_pairs->item(i)->checkState() == Qt::Checked});
        s.setText(Setting::EditorBracketItems, bracketPairsSetting(pairs));
        // The completion command's shortcut follows the key.
        const QString key = m_completionKey->keySequence().toString(QKeySequence::PortableText);
        // Both settings get the same text, and a change to one write has to be made to the other.
        // A cleared key field stores an empty text in both.
        s.setText(UndeclaredSetting::CompletionKey, key);
        s.setText(Setting::WordCompletionHotKey, key);
    }

private:
    void addItem(const QString& line, bool on)
    {
        // Passing the list as parent appends the item and gives the list its ownership.
        auto it = new QListWidgetItem(line, m_pairs);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Asks for a pair and adds it ticked. It reaches the settings only with save().
    void addPair()
    {
        bool ok = false;
        const QString a =
            userInput::input(nrv::texts().general(9), fillPlaces(nrv::texts().message(130), QStringLiteral("\n")), QString(), ok);
        // The answer must be three characters with a blank in the middle, such as "( )"; the
        // length is tested first so that index 1 exists. A pair already listed is turned down
        // whether it is ticked or not, and a refused answer changes nothing.
        if (!ok || a.size() != 3 || a[1] != QLatin1Char(' ') || !m_pairs->findItems(a, Qt::MatchExactly).isEmpty())
            return;
        addItem(a, true);
    }

    QListWidget* m_pairs;
    QKeySequenceEdit* m_completionKey;
};

// Editing: indents, tabs, line lengths, delimiters and the line end of new documents.
class EditingPage : public DeclaredOptionsPage
{
public:
    EditingPage() : DeclaredOptionsPage(kEditingPage) {}

    void prepareAtCreation() override
    {
        // The entries are added only to an empty combo, so a list that is already filled is not
        // doubled.
        if (auto lineEnds = control<QComboBox>(this, "edtopt19"); lineEnds->count() == 0)
            lineEnds->addItems({QStringLiteral("Windows (CRLF)"), QStringLiteral("Unix (LF)"), QStringLiteral("Macintosh (CR)")});
        // Hints of the labels the number checks quote.
        control<QLabel>(this, "lbl_opt14")->setToolTip(QStringLiteral("A tabulátor szélessége karakterekben"));
        control<QLabel>(this, "lbl_opt15")->setToolTip(QStringLiteral("A sorok közötti többlet képpontokban"));
        // The delimiters show in the colour they name, as the colour fields do.
        auto delimiters = control<QLineEdit>(this, "edtopt69");
        connect(delimiters, &QLineEdit::textChanged, this, [this, delimiters] { controls::showNamedColour(delimiters, palette()); });
    }
    bool validate() override
    {
        // The checks run in this order and stop at the first that fails, so one call deals with
        // one wrong field at most.
        return wholeNumber("edtopt132", textWithLabel("edtopt132", "lbl_opt13")) && wholeNumber("edtopt14", labelWithHint("lbl_opt14"))
            && wholeNumber("edtopt15", labelWithHint("lbl_opt15"));
    }
};
} // namespace

// ---- bracket pairs ----

QList<BracketPair> bracketPairsFrom(const QString& setting)
{
    // Each pair takes three characters: opening, flag, closing. "(1)[ ]" gives "( )" switched on
    // and "[ ]" switched off; a flag other than "1" counts as off. An incomplete tail is dropped,
    // so "(1)[" gives one pair, and an empty setting gives an empty list.
    QList<BracketPair> out;
    for (int i = 0; i + 2 <= setting.size() - 1; i += 3)
        out.append({QString(setting[i]) + QLatin1Char(' ') + setting[i + 2], setting[i + 1] == QLatin1Char('1')});
    return out;
}

// The inverse of bracketPairsFrom: "( )" switched on becomes "(1)", switched off "( )". The flag
// replaces the middle character, and a line shorter than three is skipped, which keeps the
// three-character step intact for reading back.
QString bracketPairsSetting(const QList<BracketPair>& pairs)
{
    QString s;
    for (const BracketPair& p : pairs)
        if (p.line.size() >= 3)
            s += p.line[0] + (p.on ? QStringLiteral("1") : QStringLiteral(" ")) + p.line[2];
    return s;
}

// The pointers lead to constants of static storage, so they stay valid for the whole run and must
// not be deleted. A new page has to be added both here and in the registration below.
QList<const OptionsPageDeclaration*> editorOptionsPages()
{
    return {&kEditorPage, &kMarginPage, &kEditingAidsPage, &kEditingPage, &kStylePage};
}

// Only factories are handed over here; a page and its controls come into being when its factory is
// called, and each call makes a new one.
void registerEditorOptionsPages(PanelRegistry& registry)
{
    // Places in the category list: the editor, with margin, editing aids and editing under it.
    registry.addOptionsPage({84, 5, false, [] { return new EditorPage; }});
    registry.addOptionsPage({134, 6, true, [] { return new MarginPage; }});
    registry.addOptionsPage({147, 7, true, [] { return new EditingAidsPage; }});
    registry.addOptionsPage({148, 8, true, [] { return new EditingPage; }});
    // The styles, under the program's surface.
    registry.addOptionsPage({151, 10, true, [] { return new DeclaredOptionsPage(kStylePage); }});
}
