#pragma once
// The structure parse of one document in a thread of its own. It parses a copy of the text
// taken when it was made, tells its progress, and hands the finished tree to the main thread
// (take it with takeTree() once `parsed` arrives). It ends early, keeping what it built, when
// asked to stop, when the program closes, or when the running-operations list stops it.
#include <QThread>
#include <atomic>
#include <memory>

#include "html/outline/OutlineParser.h"

class OutlineWorker : public QThread
{
    Q_OBJECT
public:
    OutlineWorker(QString text, OutlineLanguage main, QList<OutlineLanguage> languages, OutlineParser::Mode mode, QString allLabel,
                  QString caption, QObject* parent = nullptr);
    ~OutlineWorker() override;

    void requestStop() { m_stop = true; }
    // The tree, once: empty before the parse ended.
    std::unique_ptr<OutlineTree> takeTree() { return std::move(m_tree); }

signals:
    // Queued to the main thread.
    void progressed(int percent);
    void parsed();

protected:
    void run() override;

private:
    const QString m_text;
    const OutlineLanguage m_main;
    const OutlineParser m_parser;
    const OutlineParser::Mode m_mode;
    const QString m_allLabel;
    const QString m_caption;
    std::atomic_bool m_stop{false};
    std::unique_ptr<OutlineTree> m_tree;
};
