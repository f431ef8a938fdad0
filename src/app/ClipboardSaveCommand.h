#pragma once
// "Vágólaptartalom speciális felhasználása...": the clipboard's content (a copied file, text or a
// picture) saved as a file where the clipboard-save panel says, and HTML code referring to it put
// into the document when asked.
class ActionRegistry;
class ActiveDocument;
class InputDialogCommands;
struct FeatureSet;

void runClipboardSaveCommand(ActiveDocument& active, const FeatureSet& features, const ActionRegistry& actions,
                             InputDialogCommands& inputDialogs);
