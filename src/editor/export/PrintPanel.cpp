/*
 * Shows the print settings and a preview as two pages of one dialog and prints from either. Values
 * flow from the stored settings into the widgets (loadSettings), from the widgets into the
 * printer's setup (applySetup) and back to storage (saveSettings). The preview and the print both
 * read the setup held by m_printer, so applySetup has to run before either. The range is not part
 * of that setup: choice reads it from the buttons when needed. Header and footer edits, their
 * group boxes, the margins and the heights also change each other through signals.
 */
#include "editor/export/PrintPanel.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "core/settings/Settings.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

namespace {
// The header and footer edits' settings, in the order of their Tags 1-8.
constexpr Setting kEditSettings[] = {Setting::PrintLHeader, Setting::PrintCHeader, Setting::PrintRHeader, Setting::PrintBHeader,
                                     Setting::PrintLFooter, Setting::PrintCFooter, Setting::PrintRFooter, Setting::PrintBFooter};
// Left, top, right, bottom: m_margins uses the same order, and headerGroupToggled relies on 1
// being the top and 3 the bottom.
constexpr Setting kMarginSettings[] = {Setting::PrintLMargin, Setting::PrintTMargin, Setting::PrintRMargin, Setting::PrintBMargin};
// The order has to match sizeCaptions in buildSettingsPage and the pointer list in applySetup.
// Places 1 and 2, the header and footer heights, are also used by number in the header handlers.
constexpr Setting kSizeSettings[] = {Setting::PrintGutter,           Setting::PrintHeaderHeight,
                                     Setting::PrintFooterHeight,     Setting::PrintHeaderInnerMargin,
                                     Setting::PrintHeaderLeftIndent, Setting::PrintHeaderRightIndent};
// The header menu inserts these as plain text; printmacros::expand replaces them for the tooltips.
const char* const kMacros[] = {"$UserName$", "$ComputerName$", "$Date$", "$PageNum$", "$PageCount$",
                               "$Path$",     "$PathFile$",     "$File$", "$FileDate$"};

QLineEdit* numberEdit(const char* name)
{
    // The edit accepts any text. Settings fields are checked only when checkedNumber reads them,
    // the preview's page number when Enter is pressed.
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(60);
    return e;
}

QCheckBox* checkBox(const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The line break for message texts, also put in place of their "%s".
QString printCrlf()
{
    return QStringLiteral("\r\n");
}
} // namespace

PrintPanel::PrintPanel(DocEditor* editor, const QString& title, const PrintChoice& last, QWidget* parent, const QString& filePath)
    : QDialog(parent), m_editor(editor), m_filePath(filePath)
{
    setObjectName(QStringLiteral("pNyomtatas"));
    setWindowTitle(QStringLiteral("Nyomtat\u00e1s"));
    m_printer.setTitle(title);

    // m_pages_ is the stack of the two dialog pages, while m_pages is the number of printed pages.
    // Index 0 is the settings page and 1 the preview; the setCurrentIndex calls depend on this
    // order.
    m_pages_ = new QStackedWidget(this);
    m_pages_->setObjectName(QStringLiteral("pgprint"));
    auto* settings = new QWidget;
    buildSettingsPage(settings);
    m_pages_->addWidget(settings);
    auto* preview = new QWidget;
    buildPreviewPage(preview);
    m_pages_->addWidget(preview);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages_);

    // The order matters: both pages must exist before the settings fill them, and the setup must
    // be applied before pages are counted, because the count is made from that setup.
    loadSettings();
    applySetup();
    m_pages = DocPrinter::pageCount(editor, m_printer.pageLayout(), m_printer.setup());
    const bool hasSelection = editor && editor->selAvail();
    // The last choice is fitted to this document, since the selection or the page count may differ
    // from the previous print.
    const PrintChoice start = DocPrinter::initialChoice(last, hasSelection, m_pages);
    m_selection->setEnabled(hasSelection);
    m_from->setValue(start.fromPage);
    m_to->setValue(start.toPage);
    (start.range == PrintChoice::Selection ? m_selection : start.range == PrintChoice::Pages ? m_range : m_whole)->setChecked(true);
}

void PrintPanel::buildSettingsPage(QWidget* page)
{
    auto* lay = new QVBoxLayout(page);
    // Two passes build the same group, first for the header, then for the footer.
    for (int part = 0; part < 2; ++part) {
        auto* group = new QGroupBox(part == 0 ? QStringLiteral("Fejl\u00e9c (1. sor balra-k\u00f6z\u00e9pre-jobbra, alatta a 2.sor) [JOBB "
                                                               "eg\u00e9rgomb=Men\u00fc]")
                                              : QStringLiteral("L\u00e1bl\u00e9c (1. sor balra-k\u00f6z\u00e9pre-jobbra, alatta a 2.sor) "
                                                               "[JOBB eg\u00e9rgomb=Men\u00fc]"));
        group->setObjectName(part == 0 ? QStringLiteral("grp_print1") : QStringLiteral("grp_print2"));
        group->setCheckable(true);
        auto* grid = new QGridLayout(group);
        for (int i = 0; i < 4; ++i) {
            auto* edit = new QLineEdit;
            // Tags run from 1 to 8 over both groups and m_edits holds tag - 1: the footer's third
            // edit has part 1 and i 2, so tag 7 and place 6, which is PrintRFooter in
            // kEditSettings.
            const int tag = part * 4 + i + 1;
            edit->setObjectName(QStringLiteral("edtprint%1").arg(tag));
            edit->setProperty("Tag", tag);
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            edit->setMouseTracking(true);
            connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& at) { showHeaderMenu(edit, at); });
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { headerEdited(edit); });
            m_edits[tag - 1] = edit;
            // The first three edits share the top row; the fourth spans all three columns below
            // them.
            if (i < 3)
                grid->addWidget(edit, 0, i);
            else
                grid->addWidget(edit, 1, 0, 1, 3);
        }
        connect(group, &QGroupBox::toggled, this, [this, part](bool on) { headerGroupToggled(part == 0, on); });
        (part == 0 ? m_header : m_footer) = group;
        lay->addWidget(group);
    }

    auto* middle = new QHBoxLayout;
    auto* range = new QGroupBox(QStringLiteral("hat\u00f3k\u00f6r"));
    range->setObjectName(QStringLiteral("grpprint1"));
    auto* grid = new QGridLayout(range);
    // The three buttons exclude each other because they end up in the same group box, so exactly
    // one range can be set at a time.
    m_whole = new QRadioButton(QStringLiteral("Teljes dokumentum"));
    m_whole->setObjectName(QStringLiteral("chk_print5"));
    m_range = new QRadioButton(QStringLiteral("Oldalak (t\u00f3l-ig)"));
    m_range->setObjectName(QStringLiteral("chk_print4"));
    m_selection = new QRadioButton(QStringLiteral("Kijel\u00f6lt sz\u00f6veg"));
    m_selection->setObjectName(QStringLiteral("chk_print1"));
    m_from = new QSpinBox;
    m_from->setObjectName(QStringLiteral("edtprint13"));
    m_to = new QSpinBox;
    m_to->setObjectName(QStringLiteral("edtprint14"));
    for (QSpinBox* s : {m_from, m_to})
        s->setRange(1, 99999); // a "to" page past the end prints to the last page
    grid->addWidget(m_whole, 0, 0, 1, 3);
    grid->addWidget(m_range, 1, 0);
    grid->addWidget(m_from, 1, 1);
    grid->addWidget(m_to, 1, 2);
    grid->addWidget(m_selection, 2, 0, 1, 3);
    middle->addWidget(range);

    auto* boxes = new QVBoxLayout;
    m_lineNumbers = checkBox("chk_print2", QStringLiteral("Sorok sz\u00e1moz\u00e1sa l\u00e1tszik"));
    m_numbersInMargin = checkBox("chk_print8", QStringLiteral("Sorok sz\u00e1moz\u00e1sa a marg\u00f3ban"));
    m_colours = checkBox("chk_print3", QStringLiteral("Sz\u00ednes nyomtat\u00e1s"));
    m_wrap = checkBox("chk_print6", QStringLiteral("Hossz\u00fa sorok t\u00f6rdel\u00e9se"));
    // Wrapping is neither loaded nor saved with the other boxes, so each new panel starts with it
    // on.
    m_wrap->setChecked(true);
    m_highlight = checkBox("chk_print7", QStringLiteral("Sz\u00ednkiemel\u0151 alkalmaz\u00e1sa"));
    for (QCheckBox* c : {m_lineNumbers, m_numbersInMargin, m_colours, m_wrap, m_highlight})
        boxes->addWidget(c);
    m_font = new QPushButton(QStringLiteral("Bet\u0171t\u00edpus..."));
    m_font->setObjectName(QStringLiteral("btn_print6"));
    m_font->setToolTip(QStringLiteral("A dokumentum bet\u0171t\u00edpusa nyomtat\u00e1sban"));
    // A button that is not auto-default cannot take over Enter, which is meant for the print
    // button.
    m_font->setAutoDefault(false);
    // The button's own font stores the print font: it starts as the editor's text font, and
    // applySetup reads it back from the button.
    if (m_editor)
        m_font->setFont(m_editor->look().textFont());
    connect(m_font, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, m_font->font(), this);
        // A cancelled font dialog changes nothing, so m_fontChosen still tells a font picked by
        // the user from the one taken over from the editor.
        if (ok) {
            m_font->setFont(f);
            m_fontChosen = true;
        }
    });
    boxes->addWidget(m_font);
    middle->addLayout(boxes);
    lay->addLayout(middle);

    auto* sizes = new QHBoxLayout;
    m_marginsOn = new QGroupBox(QStringLiteral("Marg\u00f3k (mm)"));
    m_marginsOn->setObjectName(QStringLiteral("grp_print3"));
    m_marginsOn->setCheckable(true);
    auto* margins = new QGridLayout(m_marginsOn);
    const char* marginNames[] = {"edtprint9", "edtprint10", "edtprint11", "edtprint12"};
    // The hints are labels and tooltips at once; applySetup takes the tooltip to name the field in
    // an error message.
    const QString marginHints[] = {QStringLiteral("Bal"), QStringLiteral("Fels\u0151"), QStringLiteral("Jobb"),
                                   QStringLiteral("Als\u00f3")};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = numberEdit(marginNames[i]);
        m_margins[i]->setToolTip(marginHints[i]);
        margins->addWidget(new QLabel(marginHints[i]), i, 0);
        margins->addWidget(m_margins[i], i, 1);
    }
    sizes->addWidget(m_marginsOn);
    auto* other = new QGridLayout;
    const QString sizeCaptions[] = {QStringLiteral("V\u00edzszintes marg\u00f3 sz\u00e9less\u00e9g"),
                                    QStringLiteral("Fejl\u00e9c magass\u00e1g"),
                                    QStringLiteral("L\u00e1bl\u00e9c magass\u00e1g"),
                                    QStringLiteral("Fejl\u00e9c  bels\u0151 marg\u00f3 m\u00e9ret"),
                                    QStringLiteral("Fejl\u00e9c bal marg\u00f3"),
                                    QStringLiteral("Fejl\u00e9c jobb marg\u00f3")};
    for (int i = 0; i < 6; ++i) {
        m_sizeLabels[i] = new QLabel(sizeCaptions[i]);
        m_sizeLabels[i]->setObjectName(QStringLiteral("lbl_print%1").arg(i + 1));
        // The object names run from "edtprint15" to "edtprint20". The temporary bytes live until
        // the end of the statement, and numberEdit has copied them into a QString by then.
        m_sizes[i] = numberEdit(QStringLiteral("edtprint%1").arg(i + 15).toLatin1().constData());
        other->addWidget(m_sizeLabels[i], i, 0);
        other->addWidget(m_sizes[i], i, 1);
    }
    sizes->addLayout(other);
    lay->addLayout(sizes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* preview = new QPushButton(QStringLiteral("El\u0151n\u00e9zet"));
    preview->setObjectName(QStringLiteral("btn_print1"));
    preview->setToolTip(QStringLiteral("El\u0151n\u00e9zet [Ctrl+Tab]"));
    auto* print = new QPushButton(QStringLiteral("Nyomtat\u00e1s"));
    print->setObjectName(QStringLiteral("btnprint"));
    print->setDefault(true);
    auto* cancel = new QPushButton(nrv::texts().word(2));
    cancel->setObjectName(QStringLiteral("btncancel34"));
    for (QPushButton* b : {preview, print, cancel}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    connect(preview, &QPushButton::clicked, this, &PrintPanel::previewChosenRange);
    auto* toPreview = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Tab")), this);
    // The shortcut works both ways. Towards the preview it goes through previewChosenRange, so the
    // fields are applied first; on the way back only the page changes.
    connect(toPreview, &QShortcut::activated, this, [this] {
        if (m_pages_->currentIndex() == 0)
            previewChosenRange();
        else
            m_pages_->setCurrentIndex(0);
    });
    connect(print, &QPushButton::clicked, this, [this] {
        // When the system dialog is cancelled or the print fails, the panel stays open for another
        // try.
        if (printChosenRange())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    lay->addLayout(buttons);
}

void PrintPanel::buildPreviewPage(QWidget* page)
{
    auto* lay = new QVBoxLayout(page);
    // The preview works on m_printer itself, so it shows the setup that applySetup put there last.
    m_preview = new QPrintPreviewWidget(&m_printer);
    m_preview->setObjectName(QStringLiteral("SynPrintV"));
    // The signal passes the printer the widget was made with. That is m_printer, and the cast to
    // DocPrinter holds only for this reason. The range is read at each repaint.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { static_cast<DocPrinter*>(p)->print(m_editor, choice()); });
    lay->addWidget(m_preview, 1);
    auto* nav = new QHBoxLayout;
    const char* names[] = {"btn_print2", "btn_print3", "btn_print4", "btn_print5"};
    const char* captions[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QLatin1String(captions[i]));
        b->setObjectName(QLatin1String(names[i]));
        b->setProperty("Tag", i + 1);
        b->setAutoDefault(false);
        b->setMaximumWidth(40);
        connect(b, &QPushButton::clicked, this, [this, i] { goToPreviewPage(i + 1); });
        nav->addWidget(b);
        // After the second button come the page number and the page count, so they stand between
        // the backward and the forward buttons.
        if (i == 1) {
            m_previewPage = numberEdit("edt_print1");
            connect(m_previewPage, &QLineEdit::returnPressed, this, [this] {
                bool ok = false;
                const int n = m_previewPage->text().toInt(&ok);
                // A number outside the pages, or text that is no number, moves nothing; the edit
                // is then set back to the page shown.
                if (ok && n >= 1 && n <= m_preview->pageCount())
                    m_preview->setCurrentPage(n);
                showPreviewPageNumber();
            });
            m_previewCount = new QLabel;
            m_previewCount->setObjectName(QStringLiteral("lblprint1"));
            nav->addWidget(m_previewPage);
            nav->addWidget(m_previewCount);
        }
    }
    // Keeps number and count right after the preview has been laid out again.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PrintPanel::showPreviewPageNumber);
    nav->addStretch(1);
    auto* back = new QPushButton(QStringLiteral("Be\u00e1ll\u00edt\u00e1sok"));
    back->setObjectName(QStringLiteral("btnprint2"));
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, [this] { m_pages_->setCurrentIndex(0); });
    auto* print = new QPushButton(QStringLiteral("Nyomtat\u00e1s"));
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, [this] {
        if (printChosenRange())
            accept();
    });
    nav->addWidget(back);
    nav->addWidget(print);
    lay->addLayout(nav);
}

void PrintPanel::loadSettings()
{
    const Settings& s = nrv::settings();
    // The groups follow their edits; loading moves no margin.
    const QSignalBlocker h(m_header), f(m_footer);
    for (int i = 0; i < 8; ++i) {
        // With the edit's signals held back, headerEdited does not run during loading, so the
        // tooltip it would set is set here.
        const QSignalBlocker quiet(m_edits[i]);
        m_edits[i]->setText(s.text(kEditSettings[i]));
        m_edits[i]->setToolTip(printmacros::expand(m_edits[i]->text(), printmacros::current(m_filePath)));
    }
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setText(s.text(kMarginSettings[i]));
    for (int i = 0; i < 6; ++i)
        m_sizes[i]->setText(s.text(kSizeSettings[i]));
    m_marginsOn->setChecked(s.flag(Setting::PrintSetMargins));
    m_lineNumbers->setChecked(s.flag(Setting::PrintLineNumber));
    m_numbersInMargin->setChecked(s.flag(Setting::PrintLineNumberMargin));
    m_colours->setChecked(s.flag(Setting::PrintColors));
    m_highlight->setChecked(s.flag(Setting::PrintHighLighter));
    // A group counts as on when at least one of its four edits has text. With the blockers gone,
    // this would run headerGroupToggled and write 17 over the stored margin.
    m_header->setChecked(std::any_of(m_edits.begin(), m_edits.begin() + 4, [](QLineEdit* e) { return !e->text().isEmpty(); }));
    m_footer->setChecked(std::any_of(m_edits.begin() + 4, m_edits.end(), [](QLineEdit* e) { return !e->text().isEmpty(); }));
}

// Number fields are stored as typed, without a check. The range, the wrap box and the fonts are
// not stored.
void PrintPanel::saveSettings() const
{
    Settings& s = nrv::settings();
    for (int i = 0; i < 8; ++i)
        s.setText(kEditSettings[i], m_edits[i]->text());
    for (int i = 0; i < 4; ++i)
        s.setText(kMarginSettings[i], m_margins[i]->text());
    for (int i = 0; i < 6; ++i)
        s.setText(kSizeSettings[i], m_sizes[i]->text());
    s.setFlag(Setting::PrintSetMargins, m_marginsOn->isChecked());
    s.setFlag(Setting::PrintLineNumber, m_lineNumbers->isChecked());
    s.setFlag(Setting::PrintLineNumberMargin, m_numbersInMargin->isChecked());
    s.setFlag(Setting::PrintColors, m_colours->isChecked());
    s.setFlag(Setting::PrintHighLighter, m_highlight->isChecked());
}

// Reads a whole number, with spaces around it allowed: " 12 " gives 12. An empty field or "1.5"
// brings a message naming the field, and the current value is returned; the text in the edit is
// not corrected.
int PrintPanel::checkedNumber(QLineEdit* edit, const QString& field, int current) const
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (ok)
        return value;
    nrv::messages().showBox(nrv::texts().message(92) + printCrlf() + field);
    return current;
}

void PrintPanel::applySetup()
{
    // Starts from the printer's present setup, so a field that cannot be read keeps its earlier
    // value.
    PrintSetup setup = m_printer.setup();
    setup.setMargins = m_marginsOn->isChecked();
    // With the margins group off, its fields are not read, so wrong text there brings no message
    // and the earlier margins stay.
    if (setup.setMargins) {
        // The same order as in m_margins and in the QMarginsF constructor. A kept margin loses its
        // fraction: 12.7 becomes 12.
        const qreal old[] = {setup.margins.left(), setup.margins.top(), setup.margins.right(), setup.margins.bottom()};
        int mm[4];
        for (int i = 0; i < 4; ++i)
            mm[i] = checkedNumber(m_margins[i], m_marginsOn->title() + QStringLiteral(" (") + m_margins[i]->toolTip() + QLatin1Char(')'),
                                  int(old[i]));
        setup.margins = QMarginsF(mm[0], mm[1], mm[2], mm[3]);
    }
    // The pointers let one loop write six separate fields; their order is that of m_sizes.
    int* sizes[] = {&setup.gutter,           &setup.headerHeight,     &setup.footerHeight, &setup.headerInnerMargin,
                    &setup.headerLeftIndent, &setup.headerRightIndent};
    for (int i = 0; i < 6; ++i)
        *sizes[i] = checkedNumber(m_sizes[i], m_sizeLabels[i]->text(), *sizes[i]);
    // The macro values are taken once, so header and footer show the same ones.
    const PrintMacroSource macros = printmacros::current(m_filePath);
    // A group that is off gives no lines, although its edits keep their text. first is 0 for the
    // header's four edits and 4 for the footer's.
    const auto lines = [&](QGroupBox* group, int first) {
        if (!group->isChecked())
            return QList<PrintHeaderText>();
        PrintHeaderEdits edits;
        for (int i = 0; i < 4; ++i) {
            edits.texts[i] = m_edits[first + i]->text();
            edits.fonts[i] = m_edits[first + i]->font();
        }
        return headerLines(edits, macros);
    };
    setup.header = lines(m_header, 0);
    setup.footer = lines(m_footer, 4);
    setup.lineNumbers = m_lineNumbers->isChecked();
    setup.lineNumbersInMargin = m_numbersInMargin->isChecked();
    setup.wrap = m_wrap->isChecked();
    setup.colours = m_colours->isChecked();
    setup.highlight = m_highlight->isChecked();
    setup.font = m_font->font();
    // The font counts as set when the user or setPrintFont chose one, and also without an editor,
    // where there is no document font to fall back on.
    setup.fontSet = m_fontChosen || !m_editor;
    // The finished copy goes back in one step; until here the printer still has its old setup.
    m_printer.setSetup(setup);
}

void PrintPanel::headerEdited(QLineEdit* edit)
{
    edit->setToolTip(printmacros::expand(edit->text(), printmacros::current(m_filePath)));
    const auto anyText = [this](int first) {
        return std::any_of(m_edits.begin() + first, m_edits.begin() + first + 4, [](QLineEdit* e) { return !e->text().isEmpty(); });
    };
    // The groups follow their texts. Only a real change sends toggled: the first character typed
    // into an empty footer checks its group, and headerGroupToggled then sets the bottom margin to
    // 17. Further typing leaves the margin alone.
    m_header->setChecked(anyText(0));
    m_footer->setChecked(anyText(4));
    // A header needs room: a height that is no positive number becomes 10.
    for (auto [group, height] : {std::pair{m_header, m_sizes[1]}, std::pair{m_footer, m_sizes[2]}}) {
        bool ok = false;
        // toInt gives 0 for text that is no number, so "abc", "0" and "-3" all become 10, while
        // "8" stays.
        if (group->isChecked() && (height->text().toInt(&ok) <= 0 || !ok))
            height->setText(QStringLiteral("10"));
    }
}

// Place 1 is the top margin and place 3 the bottom one. The new value replaces whatever the field
// held, in both directions; the height is filled in only when switching on and only if it is
// unusable.
void PrintPanel::headerGroupToggled(bool header, bool on)
{
    // The top (bottom) margin makes room for the header (footer).
    m_margins[header ? 1 : 3]->setText(on ? QStringLiteral("17") : QStringLiteral("0"));
    if (on) {
        QLineEdit* height = m_sizes[header ? 1 : 2];
        bool ok = false;
        if (height->text().toInt(&ok) <= 0 || !ok)
            height->setText(QStringLiteral("10"));
    }
}

void PrintPanel::showHeaderMenu(QLineEdit* edit, const QPoint& at)
{
    // exec returns only after the menu has closed, so the menu can live on the stack.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pPrint"));
    // The font is kept on the edit itself; applySetup takes it from there for the printed line.
    menu.addAction(QStringLiteral("Bet\u0171t\u00edpus..."), this, [this, edit] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, edit->font(), this);
        if (ok)
            edit->setFont(f);
    });
    menu.addSeparator();
    // The macro goes in at the cursor and replaces selected text. This changes the text, so
    // headerEdited runs as it does for typing.
    for (const char* macro : kMacros)
        menu.addAction(QLatin1String(macro), this, [edit, macro] { edit->insert(QLatin1String(macro)); });
    menu.exec(edit->mapToGlobal(at));
}

PrintChoice PrintPanel::choice() const
{
    PrintChoice c;
    c.range = m_selection->isChecked() ? PrintChoice::Selection : m_range->isChecked() ? PrintChoice::Pages : PrintChoice::Whole;
    // The pages are put in order: from 5 to 3 becomes 5 to 5, so the end never lies before the
    // start.
    c.fromPage = std::max(1, m_from->value());
    c.toPage = std::max(c.fromPage, m_to->value()); // past the last page: up to the last page
    return c;
}

// The fields are applied before updatePreview, since the repaint it causes reads the printer's
// setup. Settings are saved here too, even if the panel is cancelled afterwards.
void PrintPanel::previewChosenRange()
{
    applySetup();
    saveSettings();
    m_pages_->setCurrentIndex(1);
    m_preview->updatePreview();
    goToPreviewPage(1);
    m_previewPage->setFocus();
}

void PrintPanel::goToPreviewPage(int which)
{
    const int count = m_preview->pageCount();
    const int now = m_preview->currentPage();
    // 1 is the first page, 2 the previous, 3 the next and any other value the last.
    const int page = which == 1 ? 1 : which == 2 ? now - 1 : which == 3 ? now + 1 : count;
    // Going back from page 1 asks for 0 and stays on 1. The inner max covers a preview with no
    // pages, because std::clamp needs an upper bound not below the lower one.
    m_preview->setCurrentPage(std::clamp(page, 1, std::max(1, count)));
    showPreviewPageNumber();
}

int PrintPanel::previewPage() const
{
    return m_preview->currentPage();
}

void PrintPanel::showPreviewPageNumber()
{
    m_previewPage->setText(QString::number(m_preview->currentPage()));
    m_previewCount->setText(QStringLiteral("/") + QString::number(m_preview->pageCount()));
}

// Without a target the system print dialog asks for the printer and range; with one, printing
// starts at once. False means cancelled or failed, and only a failure shows a message.
bool PrintPanel::printChosenRange(QPrinter* target)
{
    applySetup();
    saveSettings();
    PrintChoice chosen = choice();
    if (!target) {
        // Counted again because the fields may have changed since the panel opened; the dialog
        // limits its page range by this number.
        m_pages = DocPrinter::pageCount(m_editor, m_printer.pageLayout(), m_printer.setup());
        QPrintDialog dlg(&m_printer, this);
        dlg.setMinMax(1, m_pages);
        dlg.setOption(QAbstractPrintDialog::PrintSelection, m_editor && m_editor->selAvail());
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // The dialog opens with the range chosen in the panel.
        m_printer.setPrintRange(chosen.range == PrintChoice::Selection   ? QPrinter::Selection
                                    : chosen.range == PrintChoice::Pages ? QPrinter::PageRange
                                                                         : QPrinter::AllPages);
        m_printer.setFromTo(chosen.fromPage, chosen.toPage);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        // The dialog's range is the one printed.
        if (m_printer.printRange() == QPrinter::Selection) {
            chosen.range = PrintChoice::Selection;
        } else if (m_printer.printRange() == QPrinter::PageRange) {
            chosen.range = PrintChoice::Pages;
            // QPrinter reports 0 for a page that was not set, so the start is raised to 1 and the
            // end to at least the start. Only the local copy changes; the panel's own fields stay
            // as they were.
            chosen.fromPage = std::max(1, m_printer.fromPage());
            chosen.toPage = std::max(chosen.fromPage, m_printer.toPage());
        } else {
            chosen.range = PrintChoice::Whole;
        }
        target = &m_printer;
    }
    bool printed = false;
    if (auto* doc = dynamic_cast<DocPrinter*>(target)) {
        // Another DocPrinter gets this panel's title and setup first; m_printer already has them.
        if (doc != &m_printer) {
            doc->setTitle(m_printer.docName());
            doc->setSetup(m_printer.setup());
        }
        printed = doc->print(m_editor, chosen);
    } else {
        // A plain QPrinter cannot draw the document, so a DocPrinter prints in its place with the
        // target's page layout, output format and file name.
        DocPrinter copy;
        copy.setPageLayout(target->pageLayout());
        copy.setOutputFormat(target->outputFormat());
        copy.setOutputFileName(target->outputFileName());
        copy.setTitle(m_printer.docName());
        copy.setSetup(m_printer.setup());
        printed = copy.print(m_editor, chosen);
    }
    if (!printed)
        nrv::messages().showBox(nrv::texts().message(86).replace(QLatin1String("%s"), printCrlf()));
    return printed;
}

// Has the same effect as choosing the font with the button; the printer gets it at the next
// applySetup.
void PrintPanel::setPrintFont(const QFont& font)
{
    m_font->setFont(font);
    m_fontChosen = true;
}
