#pragma once
// The file-association page of the options (grid `sgopt1` of setting 158) and its buttons.
class TfBeker;
class FileAssociations;

// The association store the page works on (the desktop's, by default; tests point it at
// temporary folders).
FileAssociations& fileAssociations();

void btnopt1Click(TfBeker& d);     // refill the grid
void btn_opt23Click(TfBeker& d);   // "+"
void btn_opt24Click(TfBeker& d);   // "-"
void btn_opt33Click(TfBeker& d);   // apply the check column
void btn_opt37Click(TfBeker& d);   // all files: register
void btn_opt36Click(TfBeker& d);   // all files: remove
void TarsitasTorol(TfBeker& d);    // defaults: every row's association removed, setting 158 reset
void connectFileAssocPage(TfBeker& d);
