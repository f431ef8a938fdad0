#pragma once
// The four numbered text tables of the interface (general texts, messages, words, tips).
// Lines are counted from 0; a number at or past a table's end gives an empty text.
#include <QString>
#include <QStringList>

class TextTables
{
public:
    enum Table { Egy, Mes, Words, Tips };

    static TextTables& instance();

    QString line(Table table, int n) const;
    int lineCount(Table table) const;

    // Developer mode with its "indexes beside messages" box ticked: looked-up texts carry
    // "(e[n])", "(m[n])" or "(w[n])". Tips never carry it.
    void setIdSuffix(bool on) { m_idSuffix = on; }
    bool idSuffix() const { return m_idSuffix; }

    // Only tips 2 and 5 change at run time (their shortcut extension); developer mode may
    // edit any line in place for the rest of the run.
    void setLine(Table table, int n, const QString& text);

private:
    TextTables();
    QStringList m_tables[4];
    bool m_idSuffix = false;
};

QString LangEgy(int n);
QString LangMes(int n);
QString LangWords(int n);
QString LangTip(int n);
