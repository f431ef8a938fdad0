/*
 * Lets the user put together a font tag and shows the result in a preview as it changes. open()
 * loads the fields from m_remembered, which a re-edited tag overwrites first; the change signals
 * lead to updatePreview(); accept() takes one snapshot with state(), inserts its code and writes
 * the snapshot back to m_remembered for the next opening. In modify mode the text and the four
 * style boxes are disabled, because just the tag's own values are edited. The boxes share one
 * order, bold, italic, underline, strike, in m_styles, state() and m_remembered.styles.
 */
#include "html/tagdialogs/FontPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/messages/Messages.h"
#include "core/panels/ControlTags.h"
#include "core/settings/Settings.h"
#include "core/widgets/ColourChoice.h"

namespace {
constexpr int kFaceList = 3, kSizeList = 4;

QString crlf()
{
    return QStringLiteral("\r\n");
}

bool alerts()
{
    return nrv::settings().integer(Setting::ProgramAlert) == 1;
}

bool isHex(const QString& text)
{
    // An empty text passes, so checkColour() sorts that out first.
    for (QChar c : text.toLower())
        if (!c.isDigit() && (c < u'a' || c > u'f'))
            return false;
    return true;
}
} // namespace

FontPanel::FontPanel(InputPanelHost& host, const TagDialogContext& context)
    : TagPanel(host, context, QStringLiteral("pFont"), QStringLiteral("btninsert01"))
{
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("edtfonttext"));
    m_text->setMaximumHeight(60);
    layout->addWidget(m_text);

    auto* grid = new QGridLayout;
    m_face = new QComboBox(this);
    m_face->setObjectName(QStringLiteral("lst_fonttype"));
    m_face->setEditable(true);
    m_face->addItems(offeredValues(kFaceList));
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("lst_fontsize"));
    m_size->addItems(offeredValues(kSizeList));
    m_colour = new QLineEdit(this);
    m_colour->setObjectName(QStringLiteral("edtcolor1"));
    m_colour->setMaxLength(6);
    auto* colourButton = new QPushButton(QStringLiteral("..."), this);
    colourButton->setObjectName(QStringLiteral("btncolor1"));
    // Makes a right click arrive as customContextMenuRequested, which the last connection below
    // handles.
    colourButton->setContextMenuPolicy(Qt::CustomContextMenu);
    colourButton->setMaximumWidth(30);
    grid->addWidget(new QLabel(QStringLiteral("Betűtípus:"), this), 0, 0);
    grid->addWidget(m_face, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Méret:"), this), 1, 0);
    grid->addWidget(m_size, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Betűszín:"), this), 2, 0);
    grid->addWidget(m_colour, 2, 1);
    grid->addWidget(colourButton, 2, 2);
    m_lineEnds = new QCheckBox(QStringLiteral("Sorvégeknél:"), this);
    m_lineEnds->setObjectName(QStringLiteral("chk_font1"));
    m_lineEnds->setToolTip(QStringLiteral("Többsoros begépelt szöveg végeire a megadott (pl. <br>) kódot fűzi"));
    m_lineEndCode = new QLineEdit(QStringLiteral("<br>"), this);
    m_lineEndCode->setObjectName(QStringLiteral("edtfont1"));
    grid->addWidget(m_lineEnds, 3, 0);
    grid->addWidget(m_lineEndCode, 3, 1, 1, 2);
    const char* styleNames[] = {"chk_fontbold", "chk_fontitalic", "chk_fontunderline", "chk_fontstrike"};
    const char* styleCaptions[] = {"Félkövér", "Dőlt", "Aláhúzott", "Áthúzott"};
    auto* styles = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_styles[i] = new QCheckBox(QString::fromUtf8(styleCaptions[i]), this);
        m_styles[i]->setObjectName(QString::fromLatin1(styleNames[i]));
        styles->addWidget(m_styles[i]);
        connect(m_styles[i], &QCheckBox::toggled, this, [this] { updatePreview(); });
    }
    auto* row = new QHBoxLayout;
    row->addLayout(grid, 1);
    row->addLayout(styles);
    layout->addLayout(row);

    m_previewGroup = new QGroupBox(this);
    m_previewGroup->setObjectName(QStringLiteral("grp_fonttest"));
    m_previewGroup->setToolTip(QStringLiteral("Kattints ide a tesztnézet háttérszínének megváltoztatásához"));
    m_previewGroup->installEventFilter(this);
    auto* previewLayout = new QVBoxLayout(m_previewGroup);
    m_preview = new QPlainTextEdit(m_previewGroup);
    m_preview->setObjectName(QStringLiteral("mfont"));
    m_preview->setReadOnly(true);
    previewLayout->addWidget(m_preview);
    layout->addWidget(m_previewGroup, 1);
    addButtons(layout);

    // Connected after the lists are filled and m_preview exists: addItems() on a connected list
    // would run updatePreview() before it has a preview to change.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { updatePreview(); });
    connect(m_face, &QComboBox::currentTextChanged, this, [this] { updatePreview(); });
    connect(m_size, &QComboBox::currentIndexChanged, this, [this] { updatePreview(); });
    // textEdited reports typing alone, so clear() here and setText() elsewhere do not come back to
    // this handler.
    connect(m_colour, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.contains(u' ')) // a blank clears the field
            m_colour->clear();
        controls::showNamedColour(m_colour, palette());
        updatePreview();
    });
    connect(m_colour, &QLineEdit::returnPressed, this, [this] { updatePreview(); });
    // The keyboard focus moves on to the bold box, or to the face list in modify mode, where the
    // bold box is disabled and cannot take it.
    const auto afterColour = [this] {
        updatePreview();
        (m_styles[0]->isEnabled() ? static_cast<QWidget*>(m_styles[0]) : m_face)->setFocus();
    };
    connect(colourButton, &QPushButton::clicked, this, [colourButton, afterColour] {
        colourChoice::runButton(colourButton, false);
        afterColour();
    });
    connect(colourButton, &QPushButton::customContextMenuRequested, this, [colourButton, afterColour] {
        colourChoice::runButton(colourButton, true);
        afterColour();
    });
}

int FontPanel::previewPointSize(int position)
{
    static const int sizes[] = {7, 10, 13, 14, 17, 24, 36};
    // Position 0 gives 7 points and position 6 gives 36; position 7 and beyond, or -1 for no
    // selection, gives 0.
    return position >= 0 && position < 7 ? sizes[position] : 0;
}

// Selects the value in the list, ignoring case, so "tahoma" finds "Tahoma". An empty value selects
// the first entry. An unknown one is inserted at the top and selected; the added flag remembers
// for that list that this has happened.
void FontPanel::selectOrAdd(QComboBox* list, const QString& value, int message, bool& added)
{
    const int found = list->findText(value, Qt::MatchFixedString);
    if (found >= 0 || value.isEmpty()) {
        list->setCurrentIndex(qMax(0, found));
        return;
    }
    // Message 31 belongs to the face list, as open() passes it. A face value with a comma, such as
    // "Arial, Helvetica", is added without a report.
    const bool report = message == 31 ? !value.contains(u',') : true;
    if (report && alerts())
        nrv::messages().showInfo(withBreaks(nrv::texts().message(message),
                                            message == 31 ? QStringList{crlf(), crlf() + crlf()}
                                                          : QStringList{crlf() + crlf(), crlf(), crlf(), crlf(), crlf() + crlf()}),
                                 MessageLevel::Information);
    // One suspect value at a time: the one put first before goes.
    if (added && list->count() > 0 && list->itemText(0).compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) != 0)
        list->removeItem(0);
    // With Tahoma and Arial listed, "Foo" goes on top; a later "Bar" replaces it, giving Bar,
    // Tahoma, Arial. A Tahoma on top is left in place.
    list->insertItem(0, value);
    list->setCurrentIndex(0);
    added = true;
}

// Sorts the colour field into empty, a known name, hex digits or neither, in that order. A hex
// value of the wrong length is kept, and reported if alerts() is on; a value that is neither is
// reported and cleared in modify mode and left alone otherwise.
void FontPanel::checkColour()
{
    m_colourIsName = false;
    const QString colour = m_colour->text();
    if (colour.isEmpty())
        return;
    if (tagCode::isColourName(colour)) {
        // open() has put the text in capitals, so "RED" ends up as "Red".
        m_colour->setText(colour.left(1).toUpper() + colour.mid(1).toLower());
        m_colourIsName = true;
        return;
    }
    const QString explanation = crlf() + crlf() + withBreaks(nrv::texts().general(56), {crlf(), crlf(), crlf() + crlf()});
    if (isHex(colour)) {
        if (colour.size() != 6 && alerts())
            nrv::messages().showInfo(withBreaks(nrv::texts().general(57), {crlf()}) + explanation, MessageLevel::Information);
        return;
    }
    if (modifyMode()) {
        nrv::messages().showInfo(withBreaks(nrv::texts().general(58), {crlf()}) + explanation, MessageLevel::Information);
        m_colour->clear();
    }
}

void FontPanel::open(const QString& caption, const tagReEdit::FontValues* reEdited)
{
    setModifyMode(reEdited != nullptr);
    if (reEdited) {
        // Storing the tag's values here means they also become the starting values of the next new
        // font tag, even if this dialog is cancelled.
        m_remembered.face = reEdited->face;
        m_remembered.size = reEdited->size;
        m_remembered.colour = reEdited->colour;
    }
    selectOrAdd(m_face, m_remembered.face, 31, m_faceAdded);
    selectOrAdd(m_size, m_remembered.size, 32, m_sizeAdded);
    m_lineEnds->setChecked(m_remembered.lineEnds);
    for (int i = 0; i < 4; ++i) {
        m_styles[i]->setChecked(!modifyMode() && m_remembered.styles[i]);
        m_styles[i]->setEnabled(!modifyMode());
    }
    m_colour->setText(m_remembered.colour.toUpper());
    // Runs after setText(), because it reads the field, and before showNamedColour(), because it
    // may rewrite or empty the field.
    checkColour();
    controls::showNamedColour(m_colour, palette());
    m_text->setEnabled(!modifyMode());
    const QString selected = m_context.document().selectedText();
    m_text->setPlainText(modifyMode() ? nrv::texts().word(43) : selected);
    // Needed even after the setters: setText() on the colour field sends no textEdited, and a
    // setter that changes nothing sends no change signal.
    updatePreview();
    runDialog(caption, QStringLiteral("tag-font"));
}

tagCode::FontState FontPanel::state() const
{
    tagCode::FontState s;
    s.text = m_text->toPlainText();
    s.text.replace(u'\n', QStringLiteral("\r\n")); // typed lines end as the document's do
    s.face = m_face->currentText();
    s.size = m_size->currentText();
    s.colour = m_colour->text();
    s.colourIsName = m_colourIsName;
    s.lineEnds = m_lineEnds->isChecked();
    s.lineEndCode = m_lineEndCode->text();
    s.bold = m_styles[0]->isChecked();
    s.italic = m_styles[1]->isChecked();
    s.underline = m_styles[2]->isChecked();
    s.strike = m_styles[3]->isChecked();
    s.modify = modifyMode();
    return s;
}

void FontPanel::updatePreview()
{
    const int points = previewPointSize(m_size->currentIndex());
    m_preview->setVisible(points > 0);
    if (points == 0)
        return;
    QFont f(m_face->currentText().isEmpty() ? font().family() : m_face->currentText());
    f.setPointSize(points);
    f.setBold(m_styles[0]->isChecked());
    f.setItalic(m_styles[1]->isChecked());
    f.setUnderline(m_styles[2]->isChecked());
    f.setStrikeOut(m_styles[3]->isChecked());
    m_preview->setFont(f);
    const QString colour = m_colour->text();
    QPalette pal = m_preview->palette();
    // The hash sign makes hex digits a colour QColor can parse. QColor also accepts shorter forms,
    // so "f00" would be red; the length test below leaves the preview at the panel's text colour
    // until six digits are there.
    const QColor c = tagCode::isColourName(colour) ? QColor(colour) : QColor(QStringLiteral("#") + colour);
    pal.setColor(QPalette::Text,
                 c.isValid() && (colour.size() == 6 || tagCode::isColourName(colour)) ? c : palette().color(QPalette::Text));
    m_preview->setPalette(pal);
    m_preview->setPlainText(m_text->isEnabled() ? m_text->toPlainText() : nrv::texts().word(43));
}

void FontPanel::accept()
{
    const tagCode::FontState s = state();
    const tagCode::Code code = tagCode::fontCode(s, TagDialogContext::templates());
    closeDialog();
    m_context.insert(code);
    m_remembered.face = s.face;
    m_remembered.size = s.size;
    m_remembered.colour = s.colour;
    m_remembered.lineEnds = s.lineEnds;
    const bool styles[4] = {s.bold, s.italic, s.underline, s.strike};
    // In modify mode the boxes were unticked by open(), so storing them would wipe out the styles
    // chosen for the last new text.
    if (!s.modify)
        std::copy(std::begin(styles), std::end(styles), std::begin(m_remembered.styles));
}
