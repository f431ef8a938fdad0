#pragma once
// The panels of the input dialog: name, size in the form, help key the openers store, owning
// subsystem and where creation places them.
#include <QList>
#include <QString>

struct PanelInfo {
    const char16_t* name;
    int width;
    int height;
    const char16_t* helpKey;   // nullptr: openers store none, the previous key stays
    int subsystem;             // 1, 4, 5 or 6; 0 for panels no command shows
    enum Place { Origin, MinusTwo, ThreeZero, FormPosition } place;
};

const QList<PanelInfo>& panelCatalog();
const PanelInfo* findPanelInfo(const QString& name);   // case-insensitive
