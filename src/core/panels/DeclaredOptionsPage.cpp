/*
 * Turns an options page declaration into a live form and gives derived pages the helpers that
 * check a number field and word its name for the warning. The constructor builds the controls
 * once; the helpers find them again by objectName at each call, so a derived page must pass the
 * names its declaration uses.
 */
#include "core/panels/DeclaredOptionsPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QVector>

#include "core/panels/ControlTags.h"
#include "core/routines/FailureMessages.h"

using controls::findNamedAs;

DeclaredOptionsPage::DeclaredOptionsPage(const OptionsPageDeclaration& declaration, QWidget* parent) : OptionsPage(parent)
{
    setObjectName(QString::fromLatin1(declaration.name));
    controls::setTag(this, declaration.word);
    QVector<FormRow> rows;
    for (const OptionLine& line : declaration.lines)
        if (line.control.kind != FormRow::None)
            rows.append(line.control);
    // The span points into the local rows, so it holds only during this call; buildForm keeps no
    // reference to it.
    buildForm(this, std::span<const FormRow>(rows.constData(), rows.size()), declaration.scroll);
}

QString DeclaredOptionsPage::quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString DeclaredOptionsPage::withoutColon(QString s)
{
    s = s.trimmed();
    // One colon goes at most: "Név:" gives "Név", "Név::" gives "Név:".
    if (s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s;
}

bool DeclaredOptionsPage::wholeNumber(const char* edit, const QString& name) const
{
    auto e = findNamedAs<QLineEdit>(this, QString::fromLatin1(edit));
    // A page without this field passes the check, so a missing control never blocks saving.
    if (!e)
        return true;
    qint32 v = 0;
    return parseIntOrWarn(e->text(), name, v);
}

QString DeclaredOptionsPage::textWithLabel(const char* edit, const char* label) const
{
    auto e = findNamedAs<QLineEdit>(this, QString::fromLatin1(edit));
    auto l = findNamedAs<QLabel>(this, QString::fromLatin1(label));
    // A field holding 12x with the label Width gives "12x" Width.
    return quoted(e ? e->text() : QString()) + QLatin1Char(' ') + (l ? l->text() : QString());
}

QString DeclaredOptionsPage::labelWithHint(const char* label) const
{
    auto l = findNamedAs<QLabel>(this, QString::fromLatin1(label));
    return quoted(withoutColon(l ? l->text() : QString())) + QLatin1Char('\n') + QLatin1Char('(') + (l ? l->toolTip() : QString())
        + QLatin1Char(')');
}
