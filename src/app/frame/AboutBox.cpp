/*
 * Builds a small dialog showing the logo, a version line, a short program description and buttons
 * for the home page, a mail and closing. The constructor assembles everything once, and the
 * version text then lives only in its label. Links leave through the desktop launcher or the
 * host's help, while closing goes through done(), which hands focus back to the editor. The host
 * is kept by reference, so it must outlive the dialog.
 */
#include "app/frame/AboutBox.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/startup/StartupSplash.h"
#include "core/ProgramName.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/Help.h"
#include "editor/capabilities/WindowHost.h"
#include "platform/DesktopLauncher.h"
#include "utils/ReferenceTables.h"

AboutBox::AboutBox(WindowHost& host) : QDialog(host.parentWidget(), Qt::Tool), m_host(host)
{
    setObjectName(QStringLiteral("frmnevjegy"));
    setWindowTitle(QStringLiteral("Névjegy"));
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its layout's size hint: it grows with longer texts, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(StartupSplash::logoPicture());
    image->setAlignment(Qt::AlignCenter);
    layout->addWidget(image);
    // The date is the executable's last modification time, so anything that rewrites the file's
    // timestamp changes what is shown.
    const QDate built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    m_version = new QLabel(versionLine(built, QCoreApplication::applicationVersion()), this);
    m_version->setObjectName(QStringLiteral("lblver"));
    m_version->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_version);
    auto* author =
        new QLabel(nrv::programCaption() + QStringLiteral(" – szöveg- és HTML-szerkesztő. Qt ") + QString::fromLatin1(qVersion()), this);
    author->setObjectName(QStringLiteral("lblauthor"));
    author->setAlignment(Qt::AlignCenter);
    layout->addWidget(author);
    auto* thanks = new QLabel(QStringLiteral("<a href=\"#\">Köszönet a felhasznált összetevőkért!</a>"), this);
    thanks->setObjectName(QStringLiteral("lbl_about1"));
    thanks->setCursor(Qt::PointingHandCursor);
    thanks->setAlignment(Qt::AlignCenter);
    // The "#" target is only there to make the text clickable; QLabel does not open links itself
    // by default, so the click arrives here.
    connect(thanks, &QLabel::linkActivated, this, [this] { m_host.help().openPage(QStringLiteral("used_components")); });
    layout->addWidget(thanks);

    auto* buttons = new QHBoxLayout;
    auto* home = new QPushButton(QStringLiteral("Honlap"), this);
    home->setObjectName(QStringLiteral("btn_about1"));
    home->setToolTip(QStringLiteral("Program weblapjának megnyitása"));
    connect(home, &QPushButton::clicked, this, [] { nrv::launcher().openUrl(QUrl(programHomePage())); });
    auto* mail = new QPushButton(QStringLiteral("E-mail"), this);
    mail->setObjectName(QStringLiteral("btn_about2"));
    mail->setToolTip(QStringLiteral("E-mail írása a fejlesztőnek"));
    connect(mail, &QPushButton::clicked, this, [] {
        // The caption is percent-encoded so that a space or "&" in it stays part of the subject:
        // "A & B" becomes "A%20%26%20B".
        nrv::launcher().openUrl(QUrl(QStringLiteral("mailto:support@norvane.invalid?subject=")
                                     + QString::fromUtf8(QUrl::toPercentEncoding(nrv::programCaption()))));
    });
    auto* close = new QPushButton(nrv::texts().word(10), this);
    close->setObjectName(QStringLiteral("btnclose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(home);
    buttons->addWidget(mail);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

// The date follows the system locale's short format, so the text varies between machines and
// should not be parsed. Version "1.2" gives the date in brackets, two spaces, then "v1.2".
QString AboutBox::versionLine(const QDate& fileDate, const QString& version)
{
    return QLatin1Char('(') + QLocale::system().toString(fileDate, QLocale::ShortFormat) + QStringLiteral(")  v") + version;
}

QString AboutBox::versionText() const
{
    return m_version->text();
}

void AboutBox::keyPressEvent(QKeyEvent* event)
{
    // Only keys the focused child did not consume arrive here. Escape is caught before QDialog
    // would turn it into a reject, so it ends with the same Accepted result as Enter.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// accept() and reject() both end here, so the title bar's close button also returns focus. The
// base call comes first because it hides the dialog; the editor takes focus after that.
void AboutBox::done(int result)
{
    QDialog::done(result);
    m_host.activeDocument().focusEditor();
}
