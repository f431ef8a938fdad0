#pragma once
// The preview area's panels of the input dialog and its pages of the program options: the
// test-browser wizard, the test programs and the browser windows.
#include <QList>

class ActiveDocument;
class PanelRegistry;
class TestProgramList;
struct OptionsPageDeclaration;

QList<const OptionsPageDeclaration*> previewOptionsPages();

void registerPreviewPanels(PanelRegistry& registry, TestProgramList& programs, ActiveDocument& document);
