#pragma once
// The preview area's panels of the input dialog and its page of the program options: the
// test-browser wizard and the test programs.
class ActiveDocument;
class PanelRegistry;
class TestProgramList;

void registerPreviewPanels(PanelRegistry& registry, TestProgramList& programs, ActiveDocument& document);
