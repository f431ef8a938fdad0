#pragma once
// The program options on the input dialog: opening at a category, the category switch, saving
// and closing, and the small commands of the pages.
#include <QString>
#include <QStringList>

class QObject;
class TfBeker;

// `TfrmMain.OptionNyit`: shows the options modally at the category of word number `word`
// (0 keeps the last one); `singlePage` 1 hides the category list.
void OptionNyit(int word, int singlePage);
// The two halves of OptionNyit around the modal run (tests run them without the loop).
bool prepareOptions(TfBeker& d, int word, int singlePage);
void afterOptionsClosed(TfBeker& d, int singlePage);

void lstoptClick(TfBeker& d);
// Validates and saves; `sender` btnsave01 closes afterwards. False when a check stopped it.
bool btnsave01Click(TfBeker& d, QObject* sender);
void btnclose1Click(TfBeker& d);
void btn_opt16Click(TfBeker& d);

// Setting 91 ("(1)[1]{ }") <-> bracket-pair lines "( )" with their check.
struct BracketPair { QString line; bool on; };
QList<BracketPair> bracketPairsFrom(const QString& setting);
QString bracketPairsSetting(const QList<BracketPair>& pairs);

// Binds the options pages' handlers (called once at dialog creation).
void connectOptionsHandlers(TfBeker& d);
