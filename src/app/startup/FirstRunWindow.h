#pragma once
// The window of welcome on the first run (not shown yet).
class QWidget;

QWidget* createFirstRunWindow(QWidget* owner);
