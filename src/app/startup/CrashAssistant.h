#pragma once
// The crash report assistant shown at the start after a crash: three pages ("Kapcsolat
// információk", "Hiba részletei", "Képernyőkép beállításai"), each with "Folytatás", "Mégse"
// and "Kihagyás". The report it gathers is saved as a text file (with the picture of the window
// taken at the crash, when the user attaches it) in the data folder's "Data/CrashReports".
#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

struct CrashReport
{
    QString kind; // what the crash marker says ("crash", "terminate")
    QString name; // empty when the contact page was skipped
    QString email;
    QString steps;   // what the user did before the fault
    QString picture; // the window's picture taken at the crash; empty: none attached
    QDateTime when;
    QString version;

    // The report as text: one "key: value" line each, the steps last.
    QString text() const;
    // Writes "<folder>/crash-<time>.txt" (and the picture beside it as ".png"); the text file's
    // name, or empty when it could not be written.
    QString saveInto(const QString& folder) const;
};

class CrashAssistant : public QDialog
{
    Q_OBJECT
public:
    // `picture`: the window's picture from the crash ("" or missing: page 2 offers none).
    // `contactFile` keeps the name and e-mail address when "Emlékezzen rám" is ticked.
    CrashAssistant(const QString& kind, const QString& picture, const QString& contactFile, QWidget* parent = nullptr);

    int page() const;
    // "Folytatás": the page's answers count, the next page comes (after the last one the
    // report is ready and the dialog accepts). "Kihagyás": the same without the page's answers.
    void next(bool skip);
    CrashReport report() const { return m_report; }

private:
    QString m_contactFile;
    QStackedWidget* m_pages;
    QLineEdit* m_name;
    QLineEdit* m_email;
    QCheckBox* m_remember;
    QPlainTextEdit* m_steps;
    QCheckBox* m_attach;
    QLabel* m_title;
    QString m_picture;
    CrashReport m_report;
};
