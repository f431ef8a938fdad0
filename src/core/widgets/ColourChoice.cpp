/*
 * Runs a colour dialog or screen picker for a colour button and writes the result into the field
 * or label beside it. Colours travel as hex text without the leading #, and a cancel gives back
 * the text it started from, upper-cased in choose. A chooser set from outside answers in place of
 * the dialog everywhere, while a picker serves pick alone.
 */
#include "core/widgets/ColourChoice.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>

#include "core/widgets/DialogColours.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"

namespace colourChoice {
namespace {
Chooser& chooser()
{
    static Chooser c;
    return c;
}

std::optional<QColor> runDialog(QWidget* parent, const QColor& initial, const QString& name, const QString& title)
{
    if (chooser())
        return chooser()(initial);
    // Hands over the waiting custom colours before the dialog opens, so that it shows them.
    DialogColours::toDialog();
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(name);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    // The dialog's own "pick screen colour" button takes a colour from anywhere on the screen.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

QColor colourOf(const QString& hex)
{
    // The # is dropped and put back, so ff0000 and #ff0000 both give red; text that names no valid
    // colour gives black.
    const QString t = hex.startsWith(QLatin1Char('#')) ? hex.mid(1) : hex;
    const QColor c(QLatin1Char('#') + t);
    return c.isValid() ? c : QColor(Qt::black);
}

QString hexOf(const QColor& c)
{
    return c.name().mid(1);
}
} // namespace

void setChooser(Chooser c)
{
    chooser() = std::move(c);
}

namespace {
Picker& picker()
{
    static Picker p;
    return p;
}
} // namespace

void setPicker(Picker p)
{
    picker() = std::move(p);
}

QString choose(QWidget* parent, const QString& hex, bool anyLength)
{
    const QString upper = hex.toUpper();
    // Without anyLength a short text such as ABC starts at black; with it, #ABC is read as the
    // short form of AABBCC.
    const QColor start = upper.isEmpty() || (upper.size() != 6 && !anyLength) ? QColor(Qt::black) : colourOf(upper);
    const std::optional<QColor> chosen = runDialog(parent, start, QStringLiteral("cDialog"), QString());
    return chosen ? hexOf(*chosen) : upper;
}

QString pick(QWidget* parent, const QString& preset)
{
    const QString p = preset.startsWith(QLatin1Char('#')) ? preset.mid(1) : preset;
    // A chooser that is set wins over the picker, so its answer also covers pick.
    if (picker() && !chooser()) {
        const std::optional<QColor> picked = picker()(parent, p.isEmpty() ? QColor(Qt::black) : colourOf(p));
        return picked ? hexOf(*picked).toUpper() : p;
    }
    const std::optional<QColor> chosen = runDialog(parent, p.isEmpty() ? QColor(Qt::black) : colourOf(p), QStringLiteral("frmszinlopas"),
                                                   nrv::texts().word(128).remove(QLatin1Char('&')));
    return chosen ? hexOf(*chosen).toUpper() : p;
}

bool runButton(QAbstractButton* button, bool rightButton)
{
    // The suffix begins at index 8, so the name must be longer than that: btncolor3 gives 3, and a
    // bare btncolor is refused.
    if (!button || !button->parentWidget() || button->objectName().size() <= 8)
        return false;
    const QString suffix = button->objectName().mid(8);
    QWidget* parent = button->parentWidget();
    if (controls::tagOf(button) == 1) {
        auto* label = parent->findChild<QLabel*>(QStringLiteral("lblcolor") + suffix, Qt::FindDirectChildrenOnly);
        if (!label)
            return false;
        const QString current = hexOf(label->palette().color(QPalette::WindowText));
        const QString result = rightButton ? pick(parent, current) : choose(parent, current, true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colourOf(result));
        label->setPalette(pal);
        return true;
    }
    auto* edit = parent->findChild<QLineEdit*>(QStringLiteral("edtcolor") + suffix, Qt::FindDirectChildrenOnly);
    if (!edit)
        return false;
    // The field is rewritten after a cancel too, with the text that choose or pick hands back.
    const QString result = rightButton ? pick(parent, edit->text()) : choose(parent, edit->text());
    edit->setText(result);
    controls::showNamedColour(edit, parent->palette());
    return true;
}

} // namespace colourChoice
