#pragma once
// The user's own words, kept in a ".usr" file beside the dictionary package read last: one
// word a line, UTF-16 little-endian with a byte-order mark and CR LF line ends. The file is
// read once a run; every addition saves it in the background. Each save gets a copy of the
// list, and saves run one after another in the order they were asked for.
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>

class UserWordList : public QObject
{
    Q_OBJECT
public:
    enum class AddResult { NotAdded = 0, Added = 1, Failed = 2 };

    explicit UserWordList(QObject* parent = nullptr);
    // Waits for the saves still running.
    ~UserWordList() override;

    QString file() const { return m_file; }
    void setFile(const QString& file) { m_file = file; }

    // Reads the file once a run, when it exists.
    void load();
    bool isLoaded() const { return m_loaded; }

    // NotAdded for an empty word or one already listed (in any letter case); Added once the
    // word is listed and its save started; Failed when there is no file to save to. The list
    // is read first when it was not, so that the save keeps the words the file already held.
    AddResult add(const QString& word);
    // Ignores letter case.
    bool contains(const QString& word) const;
    QStringList words() const { return m_words; }

    // Blocks until every save asked for so far has finished.
    void waitForSaves();

signals:
    // A background save failed; the words stay listed and go with the next save.
    void saveFailed(const QString& file, const QString& reason);

private:
    QString m_file;
    bool m_loaded = false;
    QStringList m_words;
    QSet<QString> m_folded;
    QThreadPool m_saves;
};
