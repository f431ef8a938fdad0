// The program options panel: category list, notebook of seventeen pages and the buttons below.
// Every control the settings table binds to an options page is here under its table name; the
// pages' own commands come with the options dialog's behaviour.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QWidget>

#include "app/options/ControlTags.h"
#include "app/options/PanelBuilders.h"
#include "app/options/PanelForm.h"

namespace {
using R = FormRow;

QWidget* page(QStackedWidget* pg, const char* name, int tag)
{
    auto p = new QWidget(pg);
    p->setObjectName(QString::fromLatin1(name));
    dlg::setTag(p, tag);
    pg->addWidget(p);
    return p;
}

void buildPages(QStackedWidget* pg)
{
    buildForm(page(pg, "opt0", 130), {
        {R::Check, "chk_opt3", "Tallózás az aktuális dokumentum mappájából"},
        {R::Check, "chk_opt6", "Belső weblapok megnyitása a programban"},
        {R::Check, "chk_opt92", "Memória felszabadítása lap bezárásakor"},
        {R::Check, "chk_opt96", "Előzmények frissítése áthelyezéskor és törléskor"},
        {R::Check, "chk_opt62", "Átmeneti állományok törlése aktiváláskor"},
        {R::CheckGroup, "grp_opt27", "Eseménynapló"},
        {R::Check, "chk_opt67", "Figyelmeztetések naplózása"},
        {R::Check, "chk_opt68", "Az állapotsor üzeneteinek naplózása"},
        {R::Check, "chk_opt79", "Napló törlése kilépéskor"},
        {R::Button, "btn_opt21", "Napló megnyitása"},
        {R::End},
        {R::Edit, "edtopt38", "@lbl_opt49 Helyzetfüggő tippek késleltetése (mp):"},
        {R::Edit, "edtopt72", "Ismert kiterjesztések:"},
        {R::Label, "lbl_opt50", "<a href=\"#\">Korábban letiltott üzenetek ismételt engedélyezése</a>"},
        {R::Stretch},
    }, true);
    buildForm(page(pg, "opt1", 41), {
        {R::Check, "chk_opt2", "Tippek megjelenítése induláskor"},
        {R::Check, "chk_opt7", "Frissítések keresése induláskor"},
        {R::Check, "chk_opt64", "Ne nyissa meg automatikusan a biztonsági mentéseket"},
        {R::Check, "chk_opt65", "Ne nyissa meg automatikusan a programállományokat"},
        {R::Combo, "lst_opt1", "Indulási állapot:"},
        {R::Stretch},
    });
    buildForm(page(pg, "opt11", 132), {
        {R::Edit, "edtopt11", "@lbl_opt11 Kiszolgáló időtúllépése (mp):"},
        {R::Group, "grp_opt26", "Zárolófájlok"},
        {R::Edit, "edtopt54", "Sablon:"},
        {R::Edit, "edtopt55", "Távoli sablon:"},
        {R::Edit, "edtopt61", "Tartalom:"},
        {R::Radio, "chk_opt83", "Zárolófájl készítése mindig"},
        {R::Radio, "chk_opt84", "Csak hálózati meghajtón"},
        {R::Radio, "chk_opt85", "Soha"},
        {R::End},
        {R::Edit, "edtopt67", "Hivatkozás előtagok:"},
        {R::Edit, "edtopt68", "Futtatási előtagok:"},
        {R::Stretch},
    });
    buildForm(page(pg, "opt18", 133), {
        {R::Grid, "sgopt1", nullptr},
        {R::Buttons, "btnopt1=Frissítés,btn_opt23=+,btn_opt24=-"},
        {R::CheckGroup, "grp_opt34", "Társítás csak a bejelölt típusokkal"},
        {R::Button, "btn_opt33", "Módosítások alkalmazása"},
        {R::End},
        {R::Buttons, "btn_opt37=Társítás minden állományhoz,btn_opt36=Társítások törlése"},
    });
    buildForm(page(pg, "opt20", 131), {
        {R::Check, "chk_opt1", "Figyelmeztetések megjelenítése"},
        {R::Check, "chk_opt69", "Biztonsági mentés frissítés előtt (%s)"},
        {R::Group, "grp_opt31", "Biztonsági mentés"},
        {R::Check, "chk_opt91", "Időzített biztonsági mentés:"},
        {R::Edit, "edtopt57", "Mentés gyakorisága (perc):"},
        {R::End},
        {R::Check, "chk_opt93", "Utolsó állapot másolata"},
        {R::Edit, "edtopt60", "Másolat gyakorisága (perc):"},
        {R::Edit, "edtopt56", "Biztonsági mentések mappája:"},
        {R::Button, "btnopen4", "Mappa..."},
        {R::Edit, "edtopt59", "Kizárt típusok:"},
        {R::Edit, "edtopt66", "Titkosított állomány fejléce:"},
        {R::Stretch},
    }, true);
    buildForm(page(pg, "opt2", 84), {
        {R::Check, "chk_opt11", "Visszavonások csoportosítása"},
        {R::Edit, "edt_opt1", "@lbl_opt1 Visszavonások száma:"},
        {R::Check, "chk_opt77", "Beszúrás után kijelölés"},
        {R::Check, "chk_opt89", "Kimenet a megjelenítő panelre"},
        {R::Check, "chk_opt90", "Szintaxiskiemelés"},
        {R::Check, "chk_opt37", "Attribútumok idézőjelezése"},
        {R::Edit, "edtopt37", "Idézőjel:"},
        {R::Check, "chk_opt102", "Hivatkozások aláhúzása"},
        {R::Group, "grpopt4", "Betűtípus"},
        {R::Label, "lbl_fonttype", "Betűtípus:"},
        {R::Label, "lblopt1", "Courier New, 10"},
        {R::Button, "btnmodify04", "Betűtípus..."},
        {R::End},
        {R::Stretch},
    }, true);
    buildForm(page(pg, "opt4", 134), {
        {R::CheckGroup, "grp_opt2", "Margó megjelenítése"},
        {R::Check, "chk_opt10", "Sorszámok"},
        {R::Check, "chk_opt12", "Kezdő nullák"},
        {R::Check, "chk_opt13", "Sorszámozás nullától"},
        {R::Edit, "edtopt1", "Számjegyek:"},
        {R::End},
        {R::Label, "lbl_opt6", "Számjegyek száma a margón"},
        {R::Group, "grpopt1", "Előnézet"},
        {R::End},
        {R::Stretch},
    });
    buildForm(page(pg, "opt6", 147), {
        {R::Check, "chk_opt61", "Kijelölés zárójelbe foglalása"},
        {R::CheckGroup, "grp_opt15", "Automatikus zárójelpárok"},
        {R::CheckList, "lstopt4", nullptr},
        {R::Buttons, "btn_opt19=+,btn_opt20=-"},
        {R::Edit, "edtopt21", "Párok:"},
        {R::End},
        {R::Check, "chk_opt95", "Automatikus kiegészítés"},
        {R::HotKey, "hotkey4", "Kiegészítés gyorsbillentyűje:"},
        {R::Stretch},
    });
    buildForm(page(pg, "opt15", 148), {
        {R::Check, "chk_opt30", "Automatikus behúzás"},
        {R::Check, "chk_opt31", "Görgetés a sor végén túl"},
        {R::Check, "chk_opt33", "Sorvégi szóközök eltávolítása"},
        {R::Check, "chk_opt34", "Tabulátorok szóközzé"},
        {R::Edit, "edtopt14", "@lbl_opt14 Tabulátor mérete:"},
        {R::Edit, "edtopt15", "@lbl_opt15 Sorköz többlet:"},
        {R::Edit, "edtopt132", "@lbl_opt13 Görgetés sorai:"},
        {R::Edit, "edtopt70", "Kiemelt sorhossz:"},
        {R::Edit, "edtopt69", "Határolók:"},
        {R::Edit, "edtopt71", "Zárójelpárok:"},
        {R::Combo, "edtopt19", "Alapértelmezett sorvég:"},
        {R::Stretch},
    }, true);
    buildForm(page(pg, "opt9", 149), {
        {R::Check, "chk_opt24", "Állománynév a füleken"},
        {R::Check, "chk_opt86", "Alt+számjegy ugrás a fülekre"},
        {R::Check, "chk_opt80", "Fülek színezése"},
        {R::Check, "chk_opt99", "Összetevők színezése"},
        {R::Check, "chk_opt98", "Saját programszínek"},
        {R::Color, "edtcolor10", "Háttér:"},
        {R::Color, "edtcolor12", "Szöveg:"},
        {R::Color, "edtcolor13", "Rögzített:"},
        {R::Color, "edtcolor19", "Keret:"},
        {R::Check, "chk_opt19", "Rendszer háttérszíne"},
        {R::Combo, "lstskins", "@lbl_opt29 Ablakszkin:"},
        {R::Buttons, "btn_opt29=Frissítés,btn_opt30=Tesztelés"},
        {R::Check, "chk_opt81", "Szkinezett keret"},
        {R::Combo, "lsttbxthemes", "Eszköztár téma:"},
        {R::Check, "chk_opt100", "Sötét mód"},
        {R::Stretch},
    }, true);
    buildForm(page(pg, "opt16", 151), {
        {R::Check, "chk_opt43", "Teljes stílusnév"},
        {R::Edit, "edtopt16", "Stílus beszúrási maszk:"},
        {R::Check, "chk_opt51", "Stílus tesztnézet"},
        {R::Edit, "edtopt18", "Teszt maszk:"},
        {R::Stretch},
    });
    buildForm(page(pg, "opt21", 88), {
        {R::Color, "edtcolor15", "Kijelölés háttere:"},
        {R::Color, "edtcolor16", "Kijelölés szövege:"},
        {R::Check, "chk_opt35", "Aktív sor kiemelése"},
        {R::Color, "edtcolor14", "Aktív sor:"},
        {R::Check, "chk_opt56", "Zárójelpár kiemelése. A párok színe"},
        {R::Color, "edtcolor17", "Zárójelpár:"},
        {R::Color, "edtcolor22", "Kiemelt szöveg:"},
        {R::Color, "edtcolor23", "Információ:"},
        {R::Color, "edtcolor24", "Figyelmeztetés:"},
        {R::Color, "edtcolor25", "Hiba:"},
        {R::Stretch},
    }, true);
    buildForm(page(pg, "opthelp", 152), {
        {R::Edit, "edtopt17", "Súgóállományok mappája:"},
        {R::Button, "btnopt17", "Mappa..."},
        {R::Button, "btn_opt26", "Súgó letöltése"},
        {R::Edit, "edtopt23", "Referenciák mappája:"},
        {R::Button, "btnopt23", "Mappa..."},
        {R::Button, "btnopt24", "Frissítés"},
        {R::Check, "chk_opt58", "Referencia a helyi menüben"},
        {R::Check, "chk_opt59", "Referencia új lapon"},
        {R::Check, "chk_opt60", "Referencia a súgóablakban"},
        {R::Check, "chk_opt78", "Online referencia, ha nincs helyi"},
        {R::Button, "btnopt26", "Referenciák letöltése"},
        {R::Combo, "lstproghelpplace", "Súgóoldal helye:"},
        {R::Stretch},
    }, true);
    buildForm(page(pg, "opt10", 155), {
        {R::List, "lstopt2", "Tesztprogramok:"},
        {R::Buttons, "btn_opt4=+,btn_opt5=-,btn_opt6=>,btnopt7=<"},
        {R::Buttons, "btn_opt9=Futtat,btn_opt8=Keres"},
        {R::Edit, "edt_opt3", "Képszerkesztő:"},
        {R::Button, "btnopt10", "Tallózás..."},
        {R::Group, "grp_opt8", "Tesztnézet módja"},
        {R::Combo, "lst_opt4", nullptr},
        {R::End},
        {R::Group, "grp_opt7", "Átmeneti állomány neve"},
        {R::Edit, "edt_opt4", nullptr},
        {R::Buttons, "btnok1=ok,btncancel27=megse"},
        {R::End},
        {R::Stretch},
    });
    buildForm(page(pg, "opt12", 156), {
        {R::Edit, "edt_opt5", "@lbl_opt3 Újranyitási lista mérete:"},
        {R::Group, "grpopt12", nullptr},
        {R::Memo, "memoopt", nullptr},
        {R::Button, "btn_opt11", "Lista törlése"},
        {R::End},
        {R::Group, "grpopt6", nullptr},
        {R::Edit, "edtopt53", "Puffer mérete:"},
        {R::Check, "chk_opt73", "Puffer ürítése futtatás előtt"},
        {R::End},
        {R::Group, "grpopt7", nullptr},
        {R::Edit, "edtopt58", "Fejléc:"},
        {R::End},
        {R::Edit, "edtopt612", "Szöveghatároló:"},
        {R::Check, "chk_opt101", "Dupla kattintás műveletei"},
        {R::Stretch},
    }, true);
    buildForm(page(pg, "opt19", 116), {
        {R::Edit, "edtopt20", "Jegyzetállomány:"},
        {R::Button, "btnopt18", "Tallózás..."},
        {R::Check, "chk_opt41", "Jegyzetek megnyitása induláskor"},
        {R::Check, "chk_opt82", "Jegyzetek mentése kilépéskor"},
        {R::Check, "chk_opt97", "Használt műveletek rögzítése"},
        {R::Edit, "edtopt65", "Műveletek állománya:"},
        {R::Button, "btnopt25", "Tallózás..."},
        {R::Stretch},
    });
    buildForm(page(pg, "opt14", 157), {
        {R::Check, "chk_opt28", "Forráscím mentéskor"},
        {R::Group, "grp_opt19", "Weblap megjelenítése"},
        {R::Radio, "chk_opt47", "Belső böngészőben"},
        {R::Radio, "chk_opt48", "Külön ablakban"},
        {R::Radio, "chk_opt49", "Alapértelmezett böngészőben"},
        {R::End},
        {R::Check, "chk_opt42", "Szkripthibák elrejtése"},
        {R::Stretch},
    });
}
} // namespace

void buildOptionsPanel(QWidget* p)
{
    auto cats = new QWidget(p);
    cats->setObjectName(QStringLiteral("poptcategories"));
    cats->setGeometry(6, 8, 150, 424);
    auto lst = new QListWidget(cats);
    lst->setObjectName(QStringLiteral("lstopt"));
    lst->setGeometry(0, 0, 150, 424);
    // Word numbers; a leading "0" makes a sub-category. Creation puts the words in.
    lst->addItems({QStringLiteral("130"), QStringLiteral("041"), QStringLiteral("0132"), QStringLiteral("0133"),
                   QStringLiteral("0131"), QStringLiteral("84"), QStringLiteral("0134"), QStringLiteral("0147"),
                   QStringLiteral("0148"), QStringLiteral("149"), QStringLiteral("0151"), QStringLiteral("088"),
                   QStringLiteral("152"), QStringLiteral("155"), QStringLiteral("156"), QStringLiteral("0116"),
                   QStringLiteral("0157")});

    auto grp = new QGroupBox(p);
    grp->setObjectName(QStringLiteral("grpopt0"));
    grp->setGeometry(162, 2, 368, 430);
    auto pg = new QStackedWidget(grp);
    pg->setObjectName(QStringLiteral("pgopt"));
    pg->setGeometry(4, 18, 360, 408);
    buildPages(pg);

    auto button = [p](const char* name, const QString& caption, int x, int w) {
        auto b = new QPushButton(caption, p);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setGeometry(x, 440, w, 26);
        return b;
    };
    auto def = button("btn_opt16", QStringLiteral("Alapértékek"), 162, 100);
    dlg::setTag(def, def->x());
    button("btnapply01", QString(), 272, 82);
    button("btnsave01", QString(), 360, 82);
    button("btnclose1", QString(), 448, 82);
}
