/*
 * Lets code call nrv::htmlTools() before the tool windows exist: requests do nothing and queries
 * give empty or neutral values. Only the bracket lookup and the delimiter test compute an answer,
 * and the cancel flag is the only state kept.
 */
#pragma once
// The HTML tools before their windows exist: nothing opens, templates are empty, inserting
// goes nowhere; the two pure routines work.
#include "core/legacy/IHtmlTools.h"

class HtmlToolsLeast : public IHtmlTools
{
public:
    void Beszur(const QString&, int) override {}
    void KodBeszur(const QString&, int, bool) override {}
    void BodyBe(QObject*) override {}
    // True tells the caller that no template editor was opened.
    bool CDEModify(int, bool) override { return true; }
    QString GC(int) override { return {}; }
    QString GC2(int, const QString&) override { return {}; }
    void InsertComment(QObject*, const QString&) override {}
    void mi_otherpatternsExecute() override {}
    void mi_text7Execute(bool) override {}
    void mi_user1Execute() override {}
    void mirefsClick(const QString&) override {}
    void NezetMenu() override {}
    QString OKS91IsChecked(QChar ch) override;
    void RefreshOverviewPosition() override {}
    void sgcssClick() override {}
    void ShowSelectedTableCell(bool) override {}
    void spcss2Moved() override {}
    // Reports failure and leaves the output text unwritten, so callers must not use it.
    bool Tisztitas(const QString&, bool, bool, const QString&, QString&) override { return false; }
    bool optimiserCancelRequested() const override { return m_cancel; }
    void setOptimiserCancelRequested(bool on) override { m_cancel = on; }
    void mi_newmenuwizardExecute() override {}
    bool menuMakerVisible() const override { return false; }
    // Zero differs from 2, the value for a cancel by the user.
    int SaveActualSucceed(int) override { return 0; }
    void ReloadedFile(const QString&) override {}
    void startHtmlTreeView(QWidget*, const QString&, DocEditor*) override {}
    void armAutoRefresh(int) override {}
    void UtolagSzerkesztes(QObject*) override {}
    bool Zaro(const QString& text, bool spaceCounts) override;

private:
    // Stays set until a caller clears it; nothing in this class resets it.
    bool m_cancel = false;
};
