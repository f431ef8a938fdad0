#pragma once
// The user's own words: one word a line, UTF-16 little-endian with a byte-order mark and CR LF
// line ends. A dictionary's custom list (".cus") begins with a header line, "0" and the list's
// own file name; an older ".usr" list has none and is still read when the custom list does not
// exist yet. The file is read once a run, and again after the user saved it as a document;
// every addition saves it in the background. Each save gets a copy of the list, and saves run
// one after another in the order they were asked for.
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
    // Read in place of the file while the file does not exist; the next save goes to the file.
    void setEarlierFile(const QString& file) { m_earlierFile = file; }
    // A custom list's header line: "0" and the file name.
    static QString headerOf(const QString& file) { return QLatin1Char('0') + file; }
    // A first line beginning with "0" or "1" and naming a ".cus" file is a header, not a word.
    static bool isHeader(const QString& line);

    // Reads the file once a run, when it exists.
    void load();
    bool isLoaded() const { return m_loaded; }
    // The file was changed from outside (saved as a document): its words replace the list's.
    void reload();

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
    QString m_earlierFile;
    bool m_loaded = false;
    QStringList m_words;
    QSet<QString> m_folded;
    QThreadPool m_saves;
};
