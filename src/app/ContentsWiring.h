#pragma once
// The table-of-contents panel on the right of the main window: "Tartalomjegyzék" (mi_content)
// shows it and builds the table; it is built again when another document becomes active.
class MainWindow;

void wireTableOfContents(MainWindow& window);
