/*
 * Runs the parser on the thread's own copies and leaves the result in one member for the receiver
 * of the closing signal.
 */
#include "html/outline/OutlineWorker.h"

#include "core/ProcessFlags.h"
#include "core/operations/Operations.h"

OutlineWorker::OutlineWorker(QString text, OutlineLanguage main, QList<OutlineLanguage> languages, OutlineParser::Mode mode,
                             QString allLabel, QString caption, QObject* parent)
    : QThread(parent),
      m_text(std::move(text)),
      m_main(std::move(main)),
      m_parser(std::move(languages)),
      m_mode(mode),
      m_allLabel(std::move(allLabel)),
      m_caption(std::move(caption))
{}

OutlineWorker::~OutlineWorker()
{
    // The thread must have ended before the members go, since run() reads them; the request keeps
    // the wait short.
    requestStop();
    wait();
}

void OutlineWorker::run()
{
    // Reading a text loses nothing when stopped: the list does not ask first.
    RunningOperation operation(m_caption, false);
    OutlineParser::Options options;
    options.mode = m_mode;
    options.allLabel = m_allLabel;
    // The parser gets one question that joins three sources of a stop.
    options.stopRequested = [this, &operation] { return m_stop || nrv::closingFlag || operation.stopRequested(); };
    options.progress = [this, &operation](int percent) {
        operation.setProgress(percent);
        emit progressed(percent);
    };
    auto tree = std::make_unique<OutlineTree>(m_parser.parse(m_text, m_main, options));
    // Stored before the signal, so that takeTree() finds it.
    m_tree = std::move(tree);
    emit parsed();
}
