// The application-core panels besides the options, and their preparation at creation.
#include <QAction>
#include <QGridLayout>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QTreeWidget>

#include "app/options/ControlTags.h"
#include "app/options/DialogControlStyle.h"
#include "app/options/IDialogHost.h"
#include "app/options/PanelBuilders.h"
#include "app/options/PanelForm.h"
#include "app/options/SharedHandlers.h"
#include "app/options/SmallHandlers.h"
#include "app/options/TfBeker.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

namespace {
using R = FormRow;
}

// Chooses a form by the panel's objectName and builds it into `p`. The name is compared exactly,
// case included, unlike the findNamed lookups further down. A name without a branch returns false
// and leaves the panel as it was, so the caller can tell that nothing was built. Texts that depend
// on settings or on the word tables are filled in afterwards by prepareCorePanelsAtCreation, which
// finds the controls by the names given here; a control renamed here is skipped there without any
// message.
bool buildCorePanel(QWidget* p)
{
    const QString n = p->objectName();
    const auto is = [&](const char* name) { return n == QLatin1String(name); };
    if (is("pHighs")) {
        buildForm(p, {
            {R::List, "lHighs", nullptr},
            {R::Label, "lblacthighexts", nullptr},
            {R::Check, "chk_high1", "Kiválasztott színkiemelő előnézet"},
            {R::Check, "chk_high2", "Csak a színkiemelőhöz beállított típusok"},
            {R::Buttons, "btn_high1=Szerkesztés,btn_high4=Másolás"},
            {R::Buttons, "btn_high2=Frissítés,btn_high3=Alaphelyzet,btnhigh6=Letöltés"},
            {R::Buttons, "btnok3,btncancel36"},
        });
    } else if (is("pLogs")) {
        buildForm(p, {
            {R::Memo, "mLogs", nullptr},
            {R::Check, "chk_log1", "csak a(z) %s naploja"},
            {R::Buttons, "btn_log1=Napló törlése,btnlog1=Mentés,btn_log3=Beállítások,btnok5"},
        });
    } else if (is("pUser")) {
        // lbl_userrun0 and lbl_userrun5, written after the @, are looked up by name in
        // prepareCorePanelsAtCreation for the hints. lbl_userpars has no text because the
        // placeholder grid below is laid over it.
        buildForm(p, {
            {R::Combo, "cusers", "Felhasználói programok:"},
            {R::Edit, "edtusername", "@lbl_userrun0 A menüpont neve:"},
            {R::Radio, "chk_userprogram", "Futtatandó állomány"},
            {R::Radio, "chk_userfile", "Megnyitás a társított programmal"},
            {R::Edit, "edtuserprog", "Program:"},
            {R::Buttons, "btnuserprog=Tallózás...,btnuserprog2=Megnyitás"},
            {R::Edit, "edtuserpars", "Paraméterek:"},
            {R::Buttons, "btn_user1=Paraméterek törlése"},
            {R::Label, "lbl_userpars", nullptr},
            {R::Edit, "edtuserdir", "@lbl_userrun2 Indítás helye:"},
            {R::Buttons, "btnuserdir=Mappa..."},
            {R::Edit, "edtusericon", "@lbl_userrun5 Ikon állománya:"},
            {R::HotKey, "hkuser", "Gyorsbillentyű:"},
            {R::CheckGroup, "chk_usercapture", "Parancssori kimenet megjelenítése"},
            {R::Check, "chk_usercapture2", "Kimenet átalakítása OEM kódlapról"},
            {R::Check, "chk_usercapture3", "Magyarázó keret indításkor és befejezéskor"},
            {R::End},
            {R::Check, "chk_userwinshow", "A program ablakának megjelenítése"},
            {R::Check, "chk_userthread", "Kimenet figyelése külön szálon"},
            {R::Check, "chk_showactionulist", "Mindig szerepeljen a visszahívható parancsok között"},
            {R::Check, "chk_userbufferfile", "Pufferállomány"},
            {R::Edit, "edtuserbufferfile", "Pufferállomány:"},
            {R::Edit, "edtuserbufferfilecontent", "Puffer tartalma:"},
            {R::Combo, "lstbufercharset", "Kódolás:"},
            {R::Label, "lbl_color18", nullptr},
            {R::Label, "lbl_userrun3", nullptr},
            {R::Buttons, "btn_user2=Beviteli mezők ürítése,btn_user3=Törlés,btnsave05,btncancel39"},
        }, true);
        // The placeholder labels, three to a row, inserted into the fields by a click.
        if (auto holder = findNamedAs<QLabel>(p, QStringLiteral("lbl_userpars"))) {
            // Position decides the object name: the first entry becomes lbl_userpar1 and the last
            // lbl_userpar15, so an insertion in the middle renumbers those after it. Letter case
            // matters in the placeholders: $f is not $F, $s is not $S and $t is not $T.
            static const char* const caps[] = {"$n - Fájlnév útvonallal", "$f - Fájlnév", "$F - Fájlnév kit. nélkül",
                "$p - Útvonal", "$e - Kiterjesztés", "$s - Indítás könyvtára", "$r - Sorszám", "$c - Oszlop",
                "$w - Aktuális kurzor szó", "$? - Paraméter bekérés", "$m - Aktuális egér szó", "$t - Kijelölt szöveg",
                "$S - Aktuális szövegstílus", "$l - Aktuális sor", "$T - Teljes dokumentum"};
            auto grid = new QGridLayout(holder);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setVerticalSpacing(0);
            // The bound must equal the number of captions above; the five rows reserved in the
            // minimum height follow from it as well.
            for (int i = 0; i < 15; ++i) {
                auto l = new QLabel(QString::fromUtf8(caps[i]), holder);
                l->setObjectName(QStringLiteral("lbl_userpar%1").arg(i + 1));
                l->setCursor(Qt::PointingHandCursor);
                l->setForegroundRole(QPalette::Link);   // readable in light and dark palettes
                // Index 7, "$c - Oszlop", goes to row 7 / 3 = 2 and column 7 % 3 = 1, under the
                // name lbl_userpar8.
                grid->addWidget(l, i / 3, i % 3);
            }
            // A QLabel takes its size hint from its own text, not from a layout placed on it, so
            // the height is reserved by hand: 15 labels in threes make 5 rows of 16 pixels, 80 in
            // total.
            holder->setMinimumHeight(5 * 16);
        }
    } else if (is("pToolBars")) {
        buildForm(p, {
            {R::CheckList, "lsttoolbars", "Eszköztárak:"},
            {R::Buttons, "btnsave06,btncancel32"},
        });
    } else if (is("pShortcuts")) {
        buildForm(p, {
            {R::Tree, "lstshortcut", nullptr},
            {R::Buttons, "btnclose33"},
        });
        // The fourth column has an empty heading. With the stretch off, the last section keeps its
        // own width instead of taking the space left over.
        if (auto t = findNamedAs<QTreeWidget>(p, QStringLiteral("lstshortcut"))) {
            t->setColumnCount(4);
            t->setHeaderLabels({QStringLiteral("Művelet"), QStringLiteral("Gyorsbillentyű"), QStringLiteral("Menü"), QString()});
            t->header()->setStretchLastSection(false);
        }
    } else if (is("pSpell")) {
        buildForm(p, {
            {R::Edit, "edtspell1", "Helyesírás-ellenőrző könyvtár:"},
            {R::Edit, "edtspell2", "Szótárak mappája:"},
            {R::List, "lstspellwords", "Saját szavak:"},
            {R::Buttons, "btnsave31,btncancel01"},
        });
    } else if (is("pReopen")) {
        buildForm(p, {
            {R::Edit, "edtreopen1", "Keresés:"},
            {R::List, "lstreopenlist", nullptr},
            {R::Check, "chk_reopen1", "Csak a létező állományok"},
            {R::Buttons, "btnok13,btncancel33"},
        });
    } else if (is("pEditHelps")) {
        // The %s in chk_htmlhelp3 stays in the caption until prepareCorePanelsAtCreation puts
        // setting 291 in its place; grphtmlhelp gets its title there too.
        buildForm(p, {
            {R::Group, "grphtmlhelp", nullptr},
            {R::Check, "chk_htmlhelp5", "Tagok felbukkanó listája"},
            {R::Edit, "edthtmlhelp1", "Felbukkanás késleltetése (ms):"},
            {R::Check, "chk_htmlhelp1", "Nyitó és záró tag kiemelése"},
            {R::Check, "chk_htmlhelp2", "Záró tag beszúrása"},
            {R::Check, "chk_htmlhelp7", "Záró tag beszúrása Tab billentyűre"},
            {R::Check, "chk_htmlhelp6", "Kulcsszavak a kiegészítő listában"},
            {R::Check, "chk_htmlhelp3", "Saját szavak (%s)"},
            {R::Edit, "edthtmlhelp2", "Paraméterek elválasztója:"},
            {R::End},
            {R::Button, "btnhtmlhelp1", "Programozási nyelvek"},
            {R::Buttons, "btnoption1=Beállítások,btnok20,btncancel34"},
        });
    } else if (is("pBackup")) {
        // lblbackup1 has no text here; prepareCorePanelsAtCreation supplies it, but only while the
        // label is still empty.
        buildForm(p, {
            {R::Label, "lblbackup1", nullptr},
            {R::Memo, "membackup", nullptr},
            {R::Buttons, "btnok31,btncancel35"},
        });
    } else if (is("pTestBrowsers")) {
        // Three pages share one stack, each with a form of its own. The step buttons sit outside
        // the stack and so stay visible whichever page is shown.
        auto pages = new QStackedWidget(p);
        pages->setObjectName(QStringLiteral("pgbrws"));
        auto p1 = new QWidget(pages);
        buildForm(p1, {
            {R::Label, "lbl_brws0", "A dokumentum megtekintése a %s programon kívül"},
            {R::Grid, "sgbrws1", nullptr},
            {R::Buttons, "btn_brws1=Felderítés,btn_brws2=Hozzáadás,btn_brws3=Eltávolítás"},
        });
        auto p2 = new QWidget(pages);
        buildForm(p2, {
            {R::Group, "grp_brws3", "Böngészőablakok"},
            {R::CheckList, "lstbrw1", nullptr},
            {R::End},
            {R::Buttons, "btn_brws4=Felderítés"},
        });
        auto p3 = new QWidget(pages);
        buildForm(p3, {
            {R::Radio, "chk_brws1", "Bal oldal (függőleges)"},
            {R::Radio, "chk_brws3", "Jobb oldal (függőleges)"},
            {R::Radio, "chk_brws2", "Felül (vízszintes)"},
            {R::Radio, "chk_brws4", "Alul (vízszintes)"},
            {R::Edit, "edtbrw1", "@lbl_brw1 Arány (2-8):"},
            {R::Stretch},
        });
        // The order of these calls sets the page indexes: the browser table is 0, the list of
        // browser windows 1 and the placement choice 2. The stack starts on the page added first.
        pages->addWidget(p1);
        pages->addWidget(p2);
        pages->addWidget(p3);
        auto outer = new QVBoxLayout(p);
        // The stretch of 1 hands spare height to the pages and keeps the button row at the bottom.
        outer->addWidget(pages, 1);
        auto row = new QHBoxLayout;
        row->addStretch(1);
        // No caption is set here. The names begin with btnprev, btnnext and btncancel, prefixes
        // for which the table in DialogControlStyle.cpp holds captions.
        for (const char* n : {"btnprev08", "btnnext06", "btncancel40"}) {
            auto b = new QPushButton(p);
            b->setObjectName(QString::fromLatin1(n));
            // Inside a QDialog a push button is auto-default by itself, and Enter in a field could
            // then press it.
            b->setAutoDefault(false);
            b->setMinimumWidth(80);
            row->addWidget(b);
        }
        outer->addLayout(row);
        // The two columns must exist before prepareCorePanelsAtCreation names them, because
        // setHorizontalHeaderLabels fills only columns that are already there.
        if (auto g = findNamedAs<QTableWidget>(p, QStringLiteral("sgbrws1"))) {
            g->setColumnCount(2);
            g->setRowCount(1);
        }
        // The pages are descendants of `p`, so a lookup from the panel reaches controls on a page
        // that is not showing. The starting values are the left side and a ratio of 3, within the
        // 2-8 named in the label.
        if (auto r = findNamedAs<QRadioButton>(p, QStringLiteral("chk_brws1")))
            r->setChecked(true);
        if (auto e = findNamedAs<QLineEdit>(p, QStringLiteral("edtbrw1")))
            e->setText(QStringLiteral("3"));
    } else if (is("pWindows")) {
        buildForm(p, {
            {R::Label, "lblwin", nullptr},
            {R::CheckList, "lstwin1", nullptr},
            {R::Buttons, "btnok33,btncancel37"},
        });
    } else if (is("pPlugin")) {
        buildForm(p, {
            {R::Edit, "edtplugin1", "@lbl_plugin1 Rövid név:"},
            {R::Edit, "edtplugin2", "@lbl_plugin2 Leírás:"},
            {R::Combo, "lstplugin1", "@lbl_plugin3 Programnyelv kiterjesztése:"},
            {R::Edit, "edtplugin3", "@lbl_plugin4 Értelmező:"},
            {R::Label, "lbl_plugin8", nullptr},
            {R::Edit, "edtplugin4", "@lbl_plugin5 Paraméter:"},
            {R::Edit, "edtplugin5", "@lbl_plugin6 Puffer par.:"},
            {R::Combo, "lstplugin2", "@lbl_plugin7 Átadás módja:"},
            {R::Check, "chk_plugin1", "Kijelölés megszüntetése "},
            {R::Check, "chkplugin3", "Megnyitás"},
            {R::Check, "chkplugin2", "Állománykezelő"},
            {R::Buttons, "btnplugin1=Bővítmények mappája,btn_plugin1=Bővítmények tallózása"},
            {R::Buttons, "btncreate02=Létrehozás,btncancel38"},
        });
        if (auto c = findNamedAs<QComboBox>(p, QStringLiteral("lstplugin1")))
            c->addItems({QStringLiteral("js"), QStringLiteral("vbs")});
        if (auto c = findNamedAs<QComboBox>(p, QStringLiteral("lstplugin2")))
            c->addItems({QStringLiteral("REPLACE_TEXT"), QStringLiteral("REPLACE_CHAR"), QStringLiteral("ACT_FILE"),
                         QStringLiteral("LOADED_FILES")});
    } else if (is("pRunProcess")) {
        buildForm(p, {
            {R::Check, "chk_runprocess1", "Napló mindig megjelenik"},
            {R::Buttons, "btn_runprocess1=Előzmények törlése,btnok24"},
        });
    } else if (is("pDownload")) {
        // Its radio buttons carry setting 257 (where a finished download is shown).
        buildForm(p, {
            {R::Edit, "edt_dwn1", "Mappa:"},
            {R::Check, "chk_dwn6", "Megnyitás letöltés után"},
            {R::Radio, "chk_dwn1", "A bal panel állományai között"},
            {R::Radio, "chk_dwn2", "Windows Intézőben"},
            {R::Radio, "chk_dwn3", "Nincs"},
            {R::Buttons, "btndown1"},
        });
        // This is the starting choice; prepareCorePanelsAtCreation moves it when setting 257 is 2
        // or 3.
        if (auto r = findNamedAs<QRadioButton>(p, QStringLiteral("chk_dwn1")))
            r->setChecked(true);
    } else {
        return false;
    }
    return true;
}

// Fills in what the forms could not know when built: captions from the word tables, hints, list
// entries and starting values from the settings. The panels must already be under `d`, since
// controls are found by name and a missing one is usually just skipped. Run it once per dialog:
// the category list is converted in place from numbers to words, so a second pass would read a
// word as number 0, and the click connections would be made twice.
void prepareCorePanelsAtCreation(TfBeker& d)
{
    // These lookups ignore case and search the whole dialog. They give null when the name is
    // missing or the object has another type, hence the test in front of most uses.
    auto label = [&](const char* n) { return findNamedAs<QLabel>(&d, QString::fromLatin1(n)); };
    auto widget = [&](const char* n) { return findNamedAs<QWidget>(&d, QString::fromLatin1(n)); };
    auto button = [&](const char* n) { return findNamedAs<QAbstractButton>(&d, QString::fromLatin1(n)); };
    auto group = [&](const char* n) { return findNamedAs<QGroupBox>(&d, QString::fromLatin1(n)); };
    // Copies a hint; an empty one leaves the field's own.
    auto hintFrom = [&](const char* to, const char* from) {
        // A missing source counts as an empty hint too, because hintOf accepts null.
        const QString hint = dlg::hintOf(findNamed(&d, QString::fromLatin1(from)));
        if (auto w = widget(to); w && !hint.isEmpty())
            w->setToolTip(hint);
    };
    ISettings& s = nrv::settings();
    IDialogHost& host = nrv::dialogHost();

    // Options: categories from their word numbers, captions and hints.
    if (auto lst = findNamedAs<QListWidget>(&d, QStringLiteral("lstopt"))) {
        // A leading zero marks a subcategory and does not change the number: "012" becomes three
        // spaces and word 12, while "12" becomes word 12 without the indent.
        for (int i = 0; i < lst->count(); ++i) {
            const QString line = lst->item(i)->text();
            const bool child = line.startsWith(QLatin1Char('0'));
            lst->item(i)->setText((child ? QStringLiteral("   ") : QString()) + LangWords(line.toInt()));
        }
        // Read after the loop, so this is the translated caption of the first category and no
        // longer its number. It serves both as the group title and inside the hint of btn_opt16.
        const QString first = lst->count() > 0 ? lst->item(0)->text() : QString();
        if (auto g = group("grpopt0"))
            g->setTitle(QLatin1Char(' ') + first + QLatin1Char(' '));
        // The tag keeps the button's x position as it is at this moment; moving the button later
        // does not update it.
        if (auto b = button("btn_opt16")) {
            b->setToolTip(LangEgy(200).replace(QStringLiteral("%s"), first));
            dlg::setTag(b, b->x());
        }
    }
    if (auto g = group("grpopt4"))
        g->setTitle(CaptionWithoutColon(label("lbl_fonttype")));
    if (auto g = group("grpopt6"))
        g->setTitle(QStringLiteral("Parancs kimenete"));
    if (auto g = group("grpopt7"))
        g->setTitle(QStringLiteral("Megjelenítő panel"));
    if (auto g = group("grpopt12"))
        g->setTitle(LangEgy(215));
    // The name matches no prefix in the button table of DialogControlStyle.cpp, so the caption has
    // to come from here.
    if (auto b = button("btnapply01"))
        b->setText(LangWords(122));
    if (auto l = label("lbl_opt6"))
        l->setToolTip(l->text());
    // Must follow the line above: the label's hint has just been set to its own text, and that is
    // what the edit field copies.
    hintFrom("edtopt1", "lbl_opt6");
    // The test on the ending keeps a second star from being added to a caption that has one.
    for (const char* n : {"chk_opt81", "chk_opt100"})
        if (auto b = button(n); b && !b->text().endsWith(QLatin1String(" *")))
            b->setText(b->text() + QStringLiteral(" *"));
    if (auto b = button("chk_opt69"))
        b->setText(b->text().replace(QStringLiteral("%s"), QStringLiteral("Backup")));
    // Only an empty combo is filled, so entries that are already there are not doubled. mid(0, 3)
    // takes the first three line end captions, or fewer if the host gives fewer.
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("edtopt19")); c && c->count() == 0)
        c->addItems(host.lineEndCaptions().mid(0, 3));
    // The first heading is blank on purpose of the layout: three labels for three columns, and
    // labels beyond the existing columns would be dropped.
    if (auto g = findNamedAs<QTableWidget>(&d, QStringLiteral("sgopt1"))) {
        g->setHorizontalHeaderLabels({QString(), LangWords(22), LangEgy(248)});
    }
    // General text 317 holds the entries in one string with "%s" as the separator: "A%sB%sC" would
    // give three entries.
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("lstproghelpplace")); c && c->count() == 0)
        c->addItems(LangEgy(317).split(QStringLiteral("%s")));
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("lst_opt1")); c && c->count() == 0)
        c->addItems({QStringLiteral("Normál"), QStringLiteral("Teteje"), QStringLiteral("Teljes méret")});
    // The edit field and the selection are set only together with the first filling of this combo;
    // if it already has entries, the whole block is skipped and the settings are not read again.
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("lst_opt4")); c && c->count() == 0) {
        c->addItems({QStringLiteral("Átmeneti állománnyal"), QStringLiteral("Művelet előtt a mentésre kérdezzen rá"),
                     QStringLiteral("Művelet előtt automatikus mentés")});
        if (auto e = findNamedAs<QLineEdit>(&d, QStringLiteral("edt_opt4")))
            e->setText(s.OKS(31));
        pC1Change(d, true);
        // Setting 81 counts from 1 and the combo from 0. With three entries, 1 selects index 0 and
        // 3 selects index 2; 0 gives -1, which means no selection, and a value such as 7 is held
        // at 2.
        c->setCurrentIndex(qBound(-1, s.OKI(81) - 1, c->count() - 1));
    }
    // grp_opt7 is not the grpopt7 that received a title above; the two names differ by the
    // underscore.
    if (auto g = widget("grp_opt7"))
        g->hide();
    // The button is also the context object, so the connection ends with it. The lambda holds `d`
    // by reference, which works because the button was found beneath that dialog.
    if (auto b = button("btnopt24"))
        QObject::connect(b, &QAbstractButton::clicked, b, [&d] { btnopt24Click(d); });
    if (auto l = findNamedAs<QLabel>(&d, QStringLiteral("lbl_opt50"))) {
        // Setting exactly this flag keeps links clickable with the mouse while the text can be
        // neither selected nor reached by keyboard. linkActivated fires only for a link inside the
        // label's text.
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        QObject::connect(l, &QLabel::linkActivated, l, [] { lbl_opt50Click(); });
    }
    // Editing aids, test browsers, user programs, log, highlighters, reopen, backup.
    if (auto g = group("grphtmlhelp"))
        g->setTitle(LangWords(130));
    // Setting 291 is put into the caption once. After that no %s is left, so a later change of the
    // setting does not show up in this text.
    if (auto b = button("chk_htmlhelp3"))
        b->setText(b->text().replace(QStringLiteral("%s"), s.OKS(291)));
    if (auto g = findNamedAs<QTableWidget>(&d, QStringLiteral("sgbrws1")))
        g->setHorizontalHeaderLabels({LangWords(155), LangWords(160)});
    if (auto l = label("lbl_brws0"))
        l->setText(l->text().replace(QStringLiteral("%s"), QStringLiteral("Norvane")));
    // Hints from the neighbouring labels, as text without the colon.
    auto hintFromLabel = [&](const char* to, const char* from) {
        // Unlike hintFrom, this copies the label's visible text rather than its hint, and it
        // overwrites whatever hint the field had.
        if (auto w = widget(to); w && label(from))
            w->setToolTip(CaptionWithoutColon(label(from)));
    };
    hintFromLabel("edtusername", "lbl_userrun0");
    hintFrom("edtuserprog", "chk_userprogram");
    // The longer explanation goes on the label, while the field keeps the short hint taken from
    // the label's text. The two do not affect each other, as hintFromLabel reads the text and not
    // the tool tip.
    if (auto e = widget("edtusername"); e && label("lbl_userrun0"))
        label("lbl_userrun0")->setToolTip(QStringLiteral("Az esemény egyedi azonosítója (nem lehet két esemény ugyanolyan névvel)"));
    hintFromLabel("edtusericon", "lbl_userrun5");
    if (auto l = label("lbl_userrun3"))
        l->setText(LangWords(98));
    // An empty program list gets one entry at index 0, word 79 between angle brackets, which sets
    // it apart from the name of a program.
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("cusers")); c && c->count() == 0)
        c->addItem(QStringLiteral("< ") + LangWords(79) + QStringLiteral(" >"));
    if (auto b = button("btnhigh6"))
        b->setToolTip(LangEgy(323));
    // btnlog1 is the save button of the log panel and btn_log1 the one that clears the log, so the
    // underscore matters in this lookup.
    if (auto b = button("btnlog1"))
        b->setText(LangWords(9));
    // No test is needed here, since setTag ignores a null object.
    dlg::setTag(findNamed(&d, QStringLiteral("lstreopenlist")), 0);
    if (auto l = label("lblbackup1"); l && l->text().isEmpty())
        l->setText(QStringLiteral("Megjegyzés a biztonsági mentéshez:"));
    if (auto l = label("lblwin"))
        l->setText(QStringLiteral("Ablakok átméretezése és elrendezése"));
    // Download target: setting 257 picks the radio button; 1 leaves the form's choice.
    if (s.OKI(257) == 2) {
        // Checking one radio button unchecks its auto-exclusive siblings, so chk_dwn1, checked
        // when the form was built, needs no explicit reset. Values other than 2 and 3, 0 included,
        // leave chk_dwn1 chosen.
        if (auto b = button("chk_dwn2"))
            b->setChecked(true);
    } else if (s.OKI(257) == 3) {
        if (auto b = button("chk_dwn3"))
            b->setChecked(true);
    }
    // The form gives this button no caption, and its name matches no prefix in the button table,
    // so word 61 is set directly.
    if (auto b = button("btndown1"))
        b->setText(LangWords(61));
}
