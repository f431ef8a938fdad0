/*
 * Derives titles for recorded operations from their "name=value" lines and filters the lines worth
 * keeping. baseTitle() composes a title for one particular panel and falls back to the command's
 * caption elsewhere; keptStates() drops the unused text box of that same panel, and
 * accentProposal() serves another command of the same form. Captions come through the captionOf
 * callback, so no widget is touched here. The titles are not made unique.
 */
#include "textops/useroperations/UserOperationTitles.h"

#include "core/messages/DisplayTextRules.h"

namespace UserOperationTitles {

namespace {
bool isLineTextPanel(const QString& formName, const QString& actionName)
{
    // The form name is compared without regard to case, the command name exactly.
    return formName.compare(QLatin1String("fBeker"), Qt::CaseInsensitive) == 0 && actionName == QLatin1String("mi_stringother");
}

bool has(const QStringList& states, const QString& name)
{
    // The whole line must match, so "chk_str12=1" does not count as "chk_str1". A control that was
    // not recorded reads as unchecked.
    return states.contains(name + QStringLiteral("=1"));
}

QString valueOf(const QStringList& states, const QString& name)
{
    // The "=" belongs to the key for the same reason: without it "edt_str2" would also match a
    // longer name. A missing line and an empty value both give an empty text.
    const QString key = name + QLatin1Char('=');
    for (const QString& s : states)
        if (s.startsWith(key))
            return s.mid(key.size());
    return {};
}
} // namespace

QString baseTitle(const QString& formName, const QString& actionName, const QStringList& states, const QString& actionCaption,
                  const CaptionOf& captionOf)
{
    if (!isLineTextPanel(formName, actionName))
        return actionCaption;
    const auto caption = [&](const char* name) { return frame::cleanCaption(captionOf(QString::fromLatin1(name))); };
    const QString arrow = QStringLiteral(" > ");
    // Only chk_str2 is asked; when it is unchecked or not recorded the title starts with the
    // caption of chk_str1.
    const bool atEnd = has(states, QStringLiteral("chk_str2"));
    QString title = caption(atEnd ? "chk_str2" : "chk_str1") + arrow;
    // The first group wins when both are checked. For example chk_str1, grp_str1 and chk_str3 at
    // "1" with "lststr1=abc" give the captions of chk_str1 and grp_str1, each followed by " > ",
    // and then "abc".
    if (has(states, QStringLiteral("grp_str1"))) {
        title += caption("grp_str1") + arrow;
        // The text box of the position in use (the other one is not recorded).
        const QString text =
            valueOf(states, has(states, QStringLiteral("chk_str1")) ? QStringLiteral("lststr1") : QStringLiteral("lststr2"));
        if (has(states, QStringLiteral("chk_str3")))
            title += text.left(50);
        // chk_str4 and chk_str5 share this one count box.
        const QString count = valueOf(states, QStringLiteral("edt_str2"));
        if (has(states, QStringLiteral("chk_str4")))
            title += caption("chk_str4") + QStringLiteral(" (") + count + QLatin1Char(')');
        if (has(states, QStringLiteral("chk_str5")))
            title += caption("chk_str5") + QStringLiteral(" (") + count + QLatin1Char(')');
    } else if (has(states, QStringLiteral("grp_str2"))) {
        title += caption("grp_str2") + arrow;
        // These parts are tested one by one, so each checked box adds its own piece to the title,
        // in this order.
        if (has(states, QStringLiteral("chk_str7")))
            title += caption("chk_str7") + QStringLiteral(" (") + valueOf(states, QStringLiteral("edtstr3")) + QLatin1Char(')');
        if (has(states, QStringLiteral("chk_str9")))
            title += caption("chk_str9") + QStringLiteral(" = ") + valueOf(states, QStringLiteral("edtstr4")).left(50);
        if (has(states, QStringLiteral("chk_str12")))
            title += caption("chk_str12") + QStringLiteral(" = ") + valueOf(states, QStringLiteral("edtstr5")).left(50);
    }
    return title;
}

QStringList keptStates(const QString& formName, const QString& actionName, const QStringList& states)
{
    if (!isLineTextPanel(formName, actionName))
        return states;
    // Must agree with the text box baseTitle() reads: lststr1 while chk_str1 is checked, otherwise
    // lststr2. Choosing differently here would drop the text that the title shows.
    const QString dropped = has(states, QStringLiteral("chk_str1")) ? QStringLiteral("lststr2=") : QStringLiteral("lststr1=");
    QStringList out;
    for (const QString& s : states)
        if (!s.startsWith(dropped))
            out << s;
    return out;
}

QString accentProposal(const QString& formName, const QString& actionName, const QStringList& states, const CaptionOf& captionOf)
{
    if (formName.compare(QLatin1String("fBeker"), Qt::CaseInsensitive) != 0 || actionName != QLatin1String("mi_specchars"))
        return {};
    // The lowest-numbered checked box gives the proposal, even if several are checked; an empty
    // result means there is none.
    for (int i = 1; i <= 5; ++i) {
        const QString name = QStringLiteral("chkhunhtml") + QString::number(i);
        if (has(states, name))
            return frame::cleanCaption(captionOf(name));
    }
    return {};
}

} // namespace UserOperationTitles
