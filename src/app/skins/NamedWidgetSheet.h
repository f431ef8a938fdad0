#pragma once
// A style sheet whose every rule starts at a widget named by its id ("#name ...") dresses those
// widgets alone: it is set on each of them as it is polished, in place of the application's sheet.
// An application-wide sheet puts every widget of the program through the sheet's style, which
// keeps its rules and pictures per widget: megabytes and a fifth of the start-up for a few rules.
#include <QObject>
#include <QSet>
#include <QString>

class QWidget;

class NamedWidgetSheet : public QObject
{
    Q_OBJECT
public:
    explicit NamedWidgetSheet(QObject* parent = nullptr);
    ~NamedWidgetSheet() override;

    // The ids every rule of `sheet` starts at; empty when a rule starts elsewhere (a type, "*",
    // a pseudo-state of everything), so the sheet needs the whole application.
    static QSet<QString> rootNames(const QString& sheet);

    // Sets `sheet` on the widgets it names, now and whenever one is first polished; an empty
    // sheet takes it off again. False (and nothing set) when the sheet is not rooted at names.
    bool apply(const QString& sheet);
    QString sheet() const { return m_sheet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dress(QWidget* w) const;
    void undress();

    QString m_sheet;
    QSet<QString> m_names;
};
