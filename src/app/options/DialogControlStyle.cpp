/*
 * Gives the dialog's controls their captions, hints and icons by the beginning of their object
 * names, and marks the group boxes that offer a help menu. restyleControls() runs this over all
 * descendants and may be repeated: properties stored on the controls keep the help key, the click
 * connection and the group's star from being applied twice. helpGroupMouse() then builds the menu
 * for a marked group from the dialog's own help actions.
 */
#include "app/options/DialogControlStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

#include "app/options/InputDialog.h"
#include "core/capabilities/Help.h"
#include "core/panels/ControlTags.h"
#include "core/TextTables.h"

namespace {
enum class Text { None, Word, General };
enum class Glyph { None, Open, Remove, Info };
// One rule for buttons whose name starts with `prefix`. Text::None leaves the caption or hint
// alone, and its number is then unused.
struct ButtonRow
{
    const char* prefix;
    Text captionFrom;
    int caption;
    Text hintFrom;
    int hint;
    Glyph glyph;
};
// No prefix here begins another, so a name matches at most one row. A new prefix should keep to
// that, because styleButton does not stop at the first match and a later row would overwrite an
// earlier one. Example: "btnok31" matches "btnok" and is captioned with word 3.
const ButtonRow kButtons[] = {
    {"btninsert", Text::Word, 36, Text::None, 0, Glyph::None},   {"btnmodify", Text::Word, 66, Text::None, 0, Glyph::None},
    {"btndelete", Text::Word, 18, Text::None, 0, Glyph::None},   {"btnok", Text::Word, 3, Text::None, 0, Glyph::None},
    {"btncancel", Text::Word, 2, Text::None, 0, Glyph::None},    {"btncreate", Text::Word, 29, Text::None, 0, Glyph::None},
    {"btnnext", Text::Word, 42, Text::None, 0, Glyph::None},     {"btnprev", Text::Word, 69, Text::None, 0, Glyph::None},
    {"btnbrowse", Text::None, 0, Text::General, 3, Glyph::None}, {"btnsave", Text::Word, 9, Text::None, 0, Glyph::None},
    {"btncolor", Text::None, 0, Text::General, 38, Glyph::None}, {"btnclose", Text::Word, 10, Text::None, 0, Glyph::None},
    {"btnnew", Text::Word, 79, Text::None, 0, Glyph::None},      {"btnoption", Text::None, 0, Text::Word, 28, Glyph::None},
    {"btnopen", Text::Word, 7, Text::Word, 7, Glyph::Open},      {"btnremove", Text::Word, 95, Text::Word, 18, Glyph::Remove},
    {"btninfo", Text::None, 0, Text::None, 0, Glyph::Info},
};

QString text(Text from, int n)
{
    return from == Text::Word ? nrv::texts().word(n) : from == Text::General ? nrv::texts().general(n) : QString();
}

// Group boxes with a help menu: two underscores before the last character ("grp_head_1").
bool isHelpGroup(const QString& name)
{
    // The last character is dropped before counting: "grp_head_1" leaves "grp_head_" with two
    // underscores and counts, while "grp_opt7" leaves "grp_opt" with one and does not.
    return name.size() > 1 && name.left(name.size() - 1).count(QLatin1Char('_')) == 2;
}

void styleButton(InputDialog& d, const QString& helpCaption, QAbstractButton* b)
{
    const QString name = b->objectName();
    for (const ButtonRow& r : kButtons) {
        if (!name.startsWith(QLatin1String(r.prefix)))
            continue;
        if (r.glyph == Glyph::Info) {
            // The hint keeps the help key the form gave; the help menu's caption follows once.
            if (!b->property("nrvHelpKey").isValid())
                b->setProperty("nrvHelpKey", b->toolTip());
            b->setToolTip(b->property("nrvHelpKey").toString() + QLatin1Char('|') + controls::cleanCaption(helpCaption));
            b->setIcon(b->style()->standardIcon(QStyle::SP_MessageBoxQuestion));
            // Restyling comes through here again, and a second connection would open the help
            // twice for one click.
            if (!b->property("nrvHelpBound").toBool()) {
                b->setProperty("nrvHelpBound", true);
                QObject::connect(b, &QAbstractButton::clicked, &d, [&d, b] { d.helpButtonClicked(b); });
            }
            continue;
        }
        if (r.captionFrom != Text::None) {
            // Narrow open buttons show only their glyph.
            const bool glyphOnly = r.glyph == Glyph::Open && b->width() <= 100;
            // At 100 pixels or less an open button loses its caption, at 101 it gets word 7; the
            // hint carries the same word in both cases.
            b->setText(glyphOnly ? QString() : text(r.captionFrom, r.caption));
        }
        if (r.hintFrom != Text::None)
            b->setToolTip(text(r.hintFrom, r.hint));
        if (r.glyph == Glyph::Open)
            b->setIcon(b->style()->standardIcon(QStyle::SP_DialogOpenButton));
        else if (r.glyph == Glyph::Remove)
            b->setIcon(b->style()->standardIcon(QStyle::SP_TrashIcon));
    }
}
} // namespace

void DialogControlStyle::apply(InputDialog& d)
{
    const QString helpCaption = d.m_help.commandCaption();
    const auto all = d.findChildren<QObject*>();
    for (QObject* o : all) {
        if (auto e = qobject_cast<QLineEdit*>(o)) {
            // A line edit tagged 1 is shown in bold italics; nothing here turns that off again
            // when the tag changes.
            if (controls::tagOf(e) == 1) {
                QFont f = e->font();
                f.setBold(true);
                f.setItalic(true);
                e->setFont(f);
            }
        } else if (auto b = qobject_cast<QAbstractButton*>(o)) {
            styleButton(d, helpCaption, b);
        } else if (auto g = qobject_cast<QGroupBox*>(o)) {
            if (isHelpGroup(g->objectName())) {
                if (!g->title().endsWith(QLatin1Char('*')))
                    g->setTitle(g->title() + QLatin1Char('*'));
                g->setToolTip(nrv::texts().general(201));
                g->setProperty("nrvHelpGroup", true);
            }
        }
    }
}

void InputDialog::restyleControls()
{
    DialogControlStyle::apply(*this);
}

// The caller must pass a mouse event, as the cast is not checked. The left button is left to the
// group box; any other button opens the menu.
void InputDialog::helpGroupMouse(QObject* group, QEvent* event)
{
    auto me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton)
        return;
    // The web help opens the pages of the group's category: "grp_head_1" -> "HEAD".
    const QStringList parts = group->objectName().split(QLatin1Char('_'));
    auto web = qobject_cast<QAction*>(controls::findNamed(this, QStringLiteral("miwebhelp")));
    if (web && parts.size() > 1)
        web->setText(parts.at(1).toUpper());
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pHelp"));
    if (auto local = qobject_cast<QAction*>(controls::findNamed(this, QStringLiteral("mi_localhelp"))))
        menu.addAction(local);
    if (web)
        menu.addAction(web);
    // exec() blocks until the menu closes, so the menu can live on the stack. Its actions were
    // only added, not handed over, and outlive it.
    menu.exec(me->globalPosition().toPoint());
}
