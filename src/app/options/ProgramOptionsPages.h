#pragma once
// The program's own pages of the program options, whose settings belong to no one area: the
// general page (130), the start (41), the file associations (133), the appearance (149), the
// colours (88), the help (152), the components (156) and the notes (116). Each page declares the settings it shows; the settings table
// declares their rows from the same lines.
#include <QList>

class DocumentOpener;
class OptionsStorage;
class PanelRegistry;
class SkinPainter;
struct OptionsPageDeclaration;

QList<const OptionsPageDeclaration*> programOwnOptionsPages();
void registerProgramOwnOptionsPages(PanelRegistry& registry, OptionsStorage& storage, DocumentOpener& opener, SkinPainter& painter);
