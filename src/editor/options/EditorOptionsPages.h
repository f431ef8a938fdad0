#pragma once
// The editor's pages of the program options: the editor (84), the margin (134), the editing aids
// (147), editing (148) and the styles (151). Each page declares the settings it shows; the settings table declares
// their rows from the same lines.
#include <QList>
#include <QString>

class PanelRegistry;
struct OptionsPageDeclaration;

// Setting 91 ("(1)[1]{ }") <-> bracket-pair lines "( )" with their check.
struct BracketPair
{
    QString line;
    bool on;
};
QList<BracketPair> bracketPairsFrom(const QString& setting);
QString bracketPairsSetting(const QList<BracketPair>& pairs);

QList<const OptionsPageDeclaration*> editorOptionsPages();
void registerEditorOptionsPages(PanelRegistry& registry);
