/*
 * Joins the pieces of the pattern with their fillers, dropping pieces that name the absent window.
 */
#include "app/startup/WelcomeText.h"

QString welcomeText(const QString& pattern, const QString& absentWindow, const QStringList& fillers)
{
    const QStringList parts = pattern.split(QStringLiteral("%s"));
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Fillers go by piece index, so later pieces keep theirs. An empty name drops nothing.
        if (!absentWindow.isEmpty() && parts.at(i).contains(absentWindow))
            continue;
        out += parts.at(i);
        if (i + 1 < parts.size() && i < fillers.size())
            out += fillers.at(i);
    }
    return out;
}
