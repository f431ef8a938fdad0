#pragma once
// The developer panel's internal lists, each read from the part of the program that keeps it
// when it is clicked. A list whose keeper this program does not have stays disabled.
class DeveloperPanel;
class MainWindow;

void feedDeveloperLists(DeveloperPanel& panel, MainWindow& window);
