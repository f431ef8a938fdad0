/*
 * Picks a colour from the screen or from the selected text and shows it as a code. Both sources
 * end in setColour(), which stores the colour and calls showCode() to refresh the swatch, its tool
 * tip and the title. The swatch's mouse events come through eventFilter(), where m_dragging marks
 * a drag in progress. While the selection box is ticked, dragging changes nothing. The code is not
 * stored but made from m_colour and the chosen format whenever it is asked for.
 */
#include "tools/screen/ColourPickerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/TextTables.h"
#include "tools/screen/ColourCodes.h"
#include "tools/screen/ScreenPixels.h"
#include "utils/ColorTexts.h"

ColourPickerDialog::ColourPickerDialog(const QString& caption, QWidget* parent) : QDialog(parent), m_caption(caption)
{
    setObjectName(QStringLiteral("frmszinlopas"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_swatch = new QFrame(this);
    m_swatch->setObjectName(QStringLiteral("pnlcolor"));
    m_swatch->setFixedWidth(48);
    m_swatch->setMinimumHeight(80);
    m_swatch->setFrameShape(QFrame::Panel);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setCursor(Qt::CrossCursor);
    // The swatch is a plain QFrame, so the dialog watches its mouse events instead of using a
    // subclass.
    m_swatch->installEventFilter(this);
    m_add = new QCheckBox(QStringLiteral("Hozzáadás a színeimhez"), this);
    m_add->setObjectName(QStringLiteral("chk_add"));
    m_add->setToolTip(QStringLiteral(
        "A színválasztó ablak bal oldalán található egyedi színeim közé felveszi az itt kiválasztottat, ha még nincs felvéve"));
    m_add->setChecked(true);
    m_selected = new QCheckBox(QStringLiteral("Kijelölt színkód használata"), this);
    m_selected->setObjectName(QStringLiteral("chk_selected"));
    m_selected->setToolTip(QStringLiteral("A szövegben kijelölt színkódot használjuk (nem a képernyő egy képpontjának színét)"));
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("lstformat"));
    m_format->addItems(colourCodes::formatNames());
    m_format->setCurrentIndex(1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(nrv::texts().word(3), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(nrv::texts().word(2), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btncancel"));
    auto* hint = new QLabel(QStringLiteral("Nyomd le az egérgombot a színmintán, és húzd a képernyő kívánt pontjára."), this);
    hint->setWordWrap(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_swatch, 0, 0, 5, 1);
    grid->addWidget(hint, 0, 1, 1, 2);
    grid->addWidget(m_add, 1, 1, 1, 2);
    grid->addWidget(m_selected, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Formátum"), this), 3, 1);
    grid->addWidget(m_format, 3, 2);
    grid->addWidget(buttons, 4, 1, 1, 2);
    // OK leaves the dialog open when the format gives no text, so an accepted dialog has a code.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!code().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_format, &QComboBox::currentIndexChanged, this, [this] { showCode(); });
    // Unticking keeps the colour taken last; only ticking reads the selection again.
    connect(m_selected, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            takeSelection();
    });
    // Brings the swatch and tool tip in line with the starting colour, black, before the dialog is
    // shown.
    showCode();
}

void ColourPickerDialog::setColour(const QColor& colour)
{
    // An invalid colour, such as one from a failed pixel read, leaves the present one untouched.
    if (!colour.isValid())
        return;
    m_colour = colour;
    showCode();
}

QString ColourPickerDialog::code() const
{
    return colourCodes::format(m_colour, m_format->currentIndex());
}

int ColourPickerDialog::formatIndex() const
{
    return m_format->currentIndex();
}

void ColourPickerDialog::setFormatIndex(int index)
{
    // The four formats have the indexes 0 to 3, so a stored 9 becomes 3 and -1 becomes 0.
    m_format->setCurrentIndex(qBound(0, index, 3));
}

bool ColourPickerDialog::addToOwnColours() const
{
    return m_add->isChecked();
}

void ColourPickerDialog::setAddToOwnColours(bool on)
{
    m_add->setChecked(on);
}

bool ColourPickerDialog::useSelection() const
{
    return m_selected->isChecked();
}

void ColourPickerDialog::setUseSelection(bool on)
{
    // toggled() comes only when the state changes. The call below also covers a box that was
    // ticked already; taking the same selection twice gives the same colour.
    m_selected->setChecked(on);
    if (on)
        takeSelection();
}

void ColourPickerDialog::setSelectionText(const QString& text)
{
    m_selection = text.trimmed();
    if (m_selected->isChecked())
        takeSelection();
}

void ColourPickerDialog::takeSelection()
{
    quint8 kind = 0;
    const int value = parseColorText(m_selection, kind);
    // Red is in the lowest byte: 33023 is 0x0080FF, which gives red 255, green 128 and blue 0. A
    // negative value means no colour and keeps the old one.
    if (value >= 0)
        setColour(QColor(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF));
}

void ColourPickerDialog::showCode()
{
    QPalette pal = m_swatch->palette();
    pal.setColor(QPalette::Window, m_colour);
    m_swatch->setPalette(pal);
    const QString text = code();
    m_swatch->setToolTip(text);
    // The title shows the code only during a drag, when the pointer is away from the dialog and
    // the title is easier to watch.
    setWindowTitle(m_dragging ? m_caption + QStringLiteral(" (") + text + QLatin1Char(')') : m_caption);
}

bool ColourPickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_swatch)
        return QDialog::eventFilter(watched, event);
    // Qt sends the moves that follow a press to the same widget until the release, so the swatch
    // hears of the pointer anywhere on the screen.
    if (event->type() == QEvent::MouseButtonPress) {
        m_dragging = true;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // The flag is cleared before showCode(), which would otherwise leave the code in the
        // title.
        m_dragging = false;
        showCode();
        return true;
    }
    if (event->type() == QEvent::MouseMove && m_dragging && !m_selected->isChecked()) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // Only pixels outside the swatch: its own colour would be read back otherwise.
        if (!m_swatch->rect().contains(move->position().toPoint())) {
            // When the screen cannot be read, the reason appears as the swatch's tool tip and the
            // colour stays; the next showCode() replaces that tip.
            const QString reason = screenPixels::unavailableReason();
            if (!reason.isEmpty()) {
                m_swatch->setToolTip(reason);
                return true;
            }
            // The swatch test above uses local coordinates, while the screen is read at the global
            // position.
            setColour(screenPixels::pixel(move->globalPosition().toPoint()));
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
