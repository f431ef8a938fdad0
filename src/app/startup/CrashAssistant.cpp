/*
 * Leads the user through three pages after a crash and turns the answers into a text report with
 * an optional picture beside it. The constructor builds the pages and fills in the stored contact;
 * next() moves the current page's answers into m_report, and accepts the dialog after the last
 * page. The dialog sets neither the report's time nor its version, so both have to be set on the
 * copy from report() before saveInto() uses them.
 */
#include "app/startup/CrashAssistant.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/DesktopLauncher.h"
#include "utils/AtomicFile.h"
#include "utils/IniFile.h"

namespace {
const QString kContact = QStringLiteral("Contact");

QString generalText(int n)
{
    return nrv::texts().general(n);
}

// A click on the picture opens it in the desktop's picture program, to be edited there.
class PictureLabel : public QLabel
{
public:
    explicit PictureLabel(const QString& file) : m_file(file)
    {
        setObjectName(QStringLiteral("Image1"));
        setCursor(Qt::PointingHandCursor);
        // Keeps the proportions within 360 by 220: a 1440 by 720 picture is shown at 360 by 180,
        // and a smaller one is enlarged. A click still opens the file itself, not this scaled
        // copy.
        setPixmap(QPixmap(file).scaled(360, 220, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            nrv::launcher().openUrl(QUrl::fromLocalFile(m_file));
    }

private:
    QString m_file;
};

// The label has no parent until a layout takes it in. The pages reuse the name "Label1", so a
// lookup by name has to start from the page.
QLabel* named(const char* name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}
} // namespace

QString CrashReport::text() const
{
    QStringList lines;
    // The steps come last because they may run over several lines, which would otherwise mix with
    // the keys.
    lines << QStringLiteral("Norvane ") + version << QStringLiteral("Time: ") + when.toString(Qt::ISODate)
          << QStringLiteral("Kind: ") + kind << QStringLiteral("Name: ") + name << QStringLiteral("E-mail: ") + email
          << QStringLiteral("Picture: ") + (picture.isEmpty() ? QStringLiteral("-") : QStringLiteral("yes")) << QStringLiteral("Steps:")
          << steps;
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString CrashReport::saveInto(const QString& folder) const
{
    if (!QDir().mkpath(folder))
        return QString();
    // Text and picture share this base name and so stay paired; a time of 14:07:09 ends it in
    // "140709".
    const QString base = QDir(folder).filePath(QStringLiteral("crash-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (!AtomicFile::write(base + QStringLiteral(".txt"), text().toUtf8()))
        return QString();
    if (!picture.isEmpty() && QFileInfo(picture).isFile()) {
        // QFile::copy does not overwrite, so a picture already there under this name has to go
        // first. A failed copy does not change the result: the text file's name is still returned.
        QFile::remove(base + QStringLiteral(".png"));
        QFile::copy(picture, base + QStringLiteral(".png"));
    }
    return base + QStringLiteral(".txt");
}

CrashAssistant::CrashAssistant(const QString& kind, const QString& picture, const QString& contactFile, QWidget* parent)
    : QDialog(parent), m_contactFile(contactFile)
{
    setObjectName(QStringLiteral("frmCrashAssistant"));
    m_report.kind = kind;
    // Loading the picture is the test: a file that exists but cannot be read as an image counts as
    // none.
    if (QFileInfo(picture).isFile() && !QPixmap(picture).isNull())
        m_picture = picture;
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);

    // Page 0: who reports.
    auto* contact = new QWidget;
    auto* form = new QFormLayout(contact);
    const IniFile stored(contactFile);
    m_name = new QLineEdit(stored.readString(kContact, QStringLiteral("Name")));
    m_email = new QLineEdit(stored.readString(kContact, QStringLiteral("EMail")));
    m_remember = new QCheckBox(generalText(94));
    m_remember->setObjectName(QStringLiteral("MemCheck"));
    // Starts ticked when either field came back from the file, so that simply continuing does not
    // forget a remembered contact.
    m_remember->setChecked(!m_name->text().isEmpty() || !m_email->text().isEmpty());
    form->addRow(named("Label1", generalText(97)), m_name);
    form->addRow(named("Label2", generalText(96)), m_email);
    form->addRow(m_remember);
    m_pages->addWidget(contact);

    // Page 1: what was done before the fault.
    auto* details = new QWidget;
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addWidget(named("Label1", generalText(92)));
    m_steps = new QPlainTextEdit;
    detailsLayout->addWidget(m_steps, 1);
    m_pages->addWidget(details);

    // Page 2: the window's picture from the crash.
    auto* shot = new QWidget;
    auto* shotLayout = new QVBoxLayout(shot);
    m_attach = new QCheckBox(generalText(89));
    m_attach->setObjectName(QStringLiteral("AttachCheck"));
    m_attach->setChecked(!m_picture.isEmpty());
    m_attach->setEnabled(!m_picture.isEmpty());
    shotLayout->addWidget(m_attach);
    shotLayout->addWidget(named("Label1", generalText(88)));
    if (!m_picture.isEmpty())
        shotLayout->addWidget(new PictureLabel(m_picture), 1);
    else
        shotLayout->addStretch(1);
    m_pages->addWidget(shot);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* go = new QPushButton(nrv::texts().word(86));
    go->setObjectName(QStringLiteral("btnContinue"));
    go->setDefault(true);
    auto* cancel = new QPushButton(nrv::texts().word(2));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* skip = new QPushButton(nrv::texts().word(72));
    skip->setObjectName(QStringLiteral("btnSkip"));
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    buttons->addWidget(skip);
    layout->addLayout(buttons);
    connect(go, &QPushButton::clicked, this, [this] { next(false); });
    connect(skip, &QPushButton::clicked, this, [this] { next(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The page index picks the title (page 1 gets text 93), so the table needs one entry per page,
    // in the order the pages were added.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int index) {
        // Each page's title and message are the same text.
        static const int titles[] = {99, 93, 91};
        m_title->setText(generalText(titles[index]));
        setWindowTitle(m_title->text());
    });
    // Page 0 became current when it was added, before the connection above existed, so its title
    // needs the signal sent by hand.
    emit m_pages->currentChanged(0);
    resize(480, 360);
}

int CrashAssistant::page() const
{
    return m_pages->currentIndex();
}

// Skipping leaves the page's fields in m_report empty; on page 0 it also leaves the contact file
// as it was.
void CrashAssistant::next(bool skip)
{
    switch (page()) {
    case 0:
        if (!skip) {
            m_report.name = m_name->text().trimmed();
            m_report.email = m_email->text().trimmed();
            // Ticked, the contact comes back next time; unticked, a stored one is forgotten.
            const bool remember = m_remember->isChecked();
            // Written as soon as page 0 is left, so cancelling on a later page does not undo it.
            // With an empty contact file name nothing is saved.
            IniFile stored(m_contactFile);
            stored.writeString(kContact, QStringLiteral("Name"), remember ? m_report.name : QString());
            stored.writeString(kContact, QStringLiteral("EMail"), remember ? m_report.email : QString());
            if (!m_contactFile.isEmpty() && QDir().mkpath(QFileInfo(m_contactFile).absolutePath()))
                stored.save();
        }
        break;
    case 1:
        if (!skip)
            m_report.steps = m_steps->toPlainText();
        break;
    default:
        // The path is taken only when the page was not skipped and the box is ticked. The return
        // below matters, since there is no page 3 to move to.
        m_report.picture = !skip && m_attach->isChecked() ? m_picture : QString();
        accept();
        return;
    }
    m_pages->setCurrentIndex(page() + 1);
}
