#include "app/options/KeyRouting.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/options/ControlTags.h"
#include "app/options/SharedHandlers.h"
#include "app/options/TfBeker.h"

namespace {
enum class When {
    Always,
    FocusNotEdteml3,      // e-mail dialog: Enter in the message memo is a line break
    FocusNotEdtfonttext,  // font dialog: Enter in the text memo is a line break
    FocusNotHkuser,       // user programs: the hot-key box keeps Enter
    PrintSettingsPage,    // pgprint on page 0
    ShiftHeld,
    ShiftNotHeld,
    TxtPage0,             // pgtxt on page 0
    TxtPage1,
};

struct EnterRow {
    const char16_t* panel;
    When when;
    const char16_t* command;
    const char16_t* sender;   // nullptr: the dialog is the sender
};

// Enter, before the key is cleared.
const EnterRow kEnterFirst[] = {
    {u"pInsertHTML", When::Always, u"btninsert02Click", nullptr},
    {u"pKarakter", When::Always, u"btninsert12Click", nullptr},
    {u"pFenyUjsag", When::Always, u"btninsert11Click", nullptr},
    {u"pVillog", When::Always, u"btninsert10Click", nullptr},
    {u"pLetoltes", When::Always, u"btninsert07Click", nullptr},
    {u"pEmail", When::FocusNotEdteml3, u"btninsert05Click", nullptr},
    {u"pHivatkozas", When::Always, u"btninsert06Click", nullptr},
    {u"pHorgony", When::Always, u"btninsert08Click", nullptr},
    {u"pHorUgras", When::Always, u"btninsert09Click", nullptr},
    {u"pFont", When::FocusNotEdtfonttext, u"btninsert01Click", nullptr},
    {u"pVonal", When::Always, u"btninsert04Click", nullptr},
    {u"pHighlightText", When::Always, u"btnclose3Click", u"btnclose3"},
    {u"pColumnEdit", When::Always, u"btnmodify08Click", nullptr},
    {u"pReopen", When::Always, u"btnok13Click", u"btnok13"},
    {u"pClipboardSave", When::Always, u"btnok17Click", nullptr},
    {u"pCodepage", When::Always, u"btnok21Click", u"btnok21"},
    {u"pEditHelps", When::Always, u"btnok20Click", u"btnok20"},
    {u"pTranslate", When::Always, u"btnok18Click", u"btnok18"},
    {u"pTagPair", When::Always, u"btnok22Click", u"btnok22"},
    {u"pPlugin", When::Always, u"btncreate02Click", u"btncreate02"},
    {u"pRunProcess", When::Always, u"btnok24Click", u"btnok24"},
};

// Enter, after the key is cleared or kept.
const EnterRow kEnterSecond[] = {
    {u"pOptions", When::Always, u"btnsave01Click", u"btnsave01"},
    {u"pEkezetatiras", When::Always, u"btlaunch1Click", nullptr},
    {u"pNyomtatas", When::PrintSettingsPage, u"btnprintClick", nullptr},
    {u"pStyle", When::Always, u"btncss1Click", nullptr},
    {u"pMunka", When::Always, u"btn_spacesaveClick", nullptr},
    {u"pMunkaBe", When::Always, u"btn_openspaceClick", nullptr},
    {u"pszovegkezeles", When::Always, u"btnmodify03Click", nullptr},
    {u"pUjWebhely", When::Always, u"btncreate01Click", nullptr},
    {u"pHighs", When::Always, u"btnok3Click", nullptr},
    {u"pUser", When::FocusNotHkuser, u"btnsave05Click", nullptr},
    {u"pLinkcontrol", When::Always, u"btnok2Click", u"btnok2"},
    {u"pToolBars", When::Always, u"btnsave06Click", u"btnsave06"},
    {u"pBody", When::Always, u"btncreate03Click", u"btnmodify02"},
    {u"pMath", When::ShiftHeld, u"btn_math2Click", u"btn_math3"},
    {u"pMath", When::ShiftNotHeld, u"btnok10Click", u"btn_math1"},
    {u"pTextChange", When::TxtPage0, u"btnsave08Click", u"btnsave08"},
    {u"pTextChange", When::TxtPage1, u"btnmodify07Click", u"btnmodify07"},
    {u"pSearchBetween", When::Always, u"btnsave10Click", nullptr},
    {u"pActualStyle", When::Always, u"btnok9Click", u"btnok9"},
    {u"pContent", When::Always, u"btnclose4Click", u"btnclose4"},
};

// Panels where Enter reaches the focused control.
const char16_t* const kEnterKeptPanels[] = {u"pTunder", u"pKeretTunder", u"pTisztit", u"pBackup", u"pRemote"};
// Multi-line memos that keep Enter wherever they lie.
const char16_t* const kEnterKeptControls[] = {u"edtfonttext", u"memodwn1", u"memodwn2", u"edteml3"};

// Esc: the cancel of the visible panel; other panels close the dialog.
struct EscRow {
    const char16_t* panel;
    const char16_t* command;   // nullptr: close the dialog
};
const EscRow kEsc[] = {
    {u"pTunder", u"btncancel07Click"},
    {u"pLetoltesTunder", nullptr},
    {u"pInsertHTML", u"btncancel01Click"},
    {u"pKeretTunder", u"button_cancel4Click"},
    {u"pSpell", u"btncancel01Click"},
};

int pageOf(TfBeker& d, const char* notebook)
{
    QObject* nb = dlg::findNamed(&d, QString::fromLatin1(notebook));
    if (auto s = qobject_cast<QStackedWidget*>(nb))
        return s->currentIndex();
    if (auto t = qobject_cast<QTabWidget*>(nb))
        return t->currentIndex();
    return -1;
}

void setPage(TfBeker& d, const char* notebook, int page)
{
    QObject* nb = dlg::findNamed(&d, QString::fromLatin1(notebook));
    if (auto s = qobject_cast<QStackedWidget*>(nb))
        s->setCurrentIndex(page);
    else if (auto t = qobject_cast<QTabWidget*>(nb))
        t->setCurrentIndex(page);
}

bool holds(TfBeker& d, When when, Qt::KeyboardModifiers mods)
{
    switch (when) {
    case When::Always: return true;
    case When::FocusNotEdteml3: return !d.focusIs(QStringLiteral("edteml3"));
    case When::FocusNotEdtfonttext: return !d.focusIs(QStringLiteral("edtfonttext"));
    case When::FocusNotHkuser: return !d.focusIs(QStringLiteral("hkuser"));
    case When::PrintSettingsPage: return pageOf(d, "pgprint") == 0;
    case When::ShiftHeld: return mods & Qt::ShiftModifier;
    case When::ShiftNotHeld: return !(mods & Qt::ShiftModifier);
    case When::TxtPage0: return pageOf(d, "pgtxt") == 0;
    case When::TxtPage1: return pageOf(d, "pgtxt") == 1;
    }
    return false;
}

template <std::size_t N>
void runTable(TfBeker& d, const EnterRow (&table)[N], Qt::KeyboardModifiers mods)
{
    for (const EnterRow& r : table) {
        if (!d.panelShown(QString::fromUtf16(r.panel)) || !holds(d, r.when, mods))
            continue;
        d.runCommand(QString::fromUtf16(r.command), r.sender ? QString::fromUtf16(r.sender) : QString());
        return;
    }
}

bool previewShown(TfBeker& d)
{
    return d.panelShown(QStringLiteral("pNyomtatas")) && pageOf(d, "pgprint") == 1;
}
} // namespace

bool KeyRouting::keyDown(TfBeker& d, QKeyEvent* e)
{
    const int key = e->key();
    const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Escape) {
        if (previewShown(d)) {
            setPage(d, "pgprint", 0);
            return true;
        }
        d.deleteTestViewTempFiles();
        for (const EscRow& r : kEsc) {
            if (!d.panelShown(QString::fromUtf16(r.panel)))
                continue;
            if (!r.command)
                d.close();
            else if (QString::fromUtf16(r.command) == QLatin1String("button_cancel4Click"))
                d.button_cancel4Click();
            else if (!d.runCommand(QString::fromUtf16(r.command)))
                d.close();
            return true;
        }
        d.close();
        return true;
    }
    if (key == Qt::Key_F2 && d.panelShown(QStringLiteral("pscripts")) && pageOf(d, "scriptspage") == 0) {
        d.runCommand(QStringLiteral("btn_scriptsaveClick"));
        return true;
    }
    if (d.panelShown(QStringLiteral("pNyomtatas"))) {
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && mods == Qt::ControlModifier) {
            if (pageOf(d, "pgprint") == 0)
                d.runCommand(QStringLiteral("btn_print1Click"));
            else
                d.runCommand(QStringLiteral("btnprint2Click"));
            return true;
        }
        if (pageOf(d, "pgprint") == 1 && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            d.runCommand(QStringLiteral("btn_print2Click"), key == Qt::Key_Left ? QStringLiteral("btn_print3")
                                                                                 : QStringLiteral("btn_print4"));
            return true;
        }
    }
    if (mods == Qt::ControlModifier && d.panelShown(QStringLiteral("pImageMap")) && d.imageMapArea())
        return MoveImageMapAreaByKey(d, key);
    return false;
}

bool KeyRouting::enter(TfBeker& d, QKeyEvent* e)
{
    const auto mods = e->modifiers();
    runTable(d, kEnterFirst, mods);
    bool keep = previewShown(d);
    for (const char16_t* p : kEnterKeptPanels)
        keep = keep || d.panelShown(QString::fromUtf16(p));
    for (const char16_t* c : kEnterKeptControls)
        keep = keep || d.focusIs(QString::fromUtf16(c));
    runTable(d, kEnterSecond, mods);
    return !keep;
}

bool KeyRouting::keyPress(TfBeker& d, QKeyEvent* e)
{
    if (keyDown(d, e))
        return true;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return enter(d, e);
    return false;
}
