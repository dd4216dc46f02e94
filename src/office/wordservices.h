#pragma once
// WordServices: the Italian spelling and thesaurus services of the program.
// Spelling checks and suggestions come from Hunspell with the Italian
// dictionary, synonyms from MyThes with the Italian thesaurus; the words the
// setter adds go to a personal word list, "Tessaro.dic" beside the settings,
// which Hunspell takes in at every start. Each service is available when its
// files loaded. Loading runs on a thread of its own, started early, so the
// first window never waits for it; the first question waits for the load.
// No antonym source exists for Italian: antonyms are never available.

#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class Hunspell;
class MyThes;

namespace tessaro {

// One meaning of a word in the thesaurus: its definition (part of speech
// and the meaning's head word, "(s.f.) abitazione") and its synonyms.
struct ThesaurusMeaning
{
    QString definition;
    QStringList synonyms;
};

class WordServices
{
public:
    // Where the dictionaries are looked for: the first folder holding
    // <language>.aff and .dic, and th_<language>_v2.idx/.dat (or th_<language>).
    struct Paths
    {
        QStringList spellingFolders;
        QStringList thesaurusFolders;
        QString language = QStringLiteral("it_IT");
        QString personalList; // empty: no personal list
    };
    static Paths defaultPaths(const QString &personalList);
    // The program's: the system's dictionaries and "Tessaro.dic" beside the
    // settings file. TESSARO_DICTIONARIES, when set, names the only folder
    // searched for both dictionaries (a private set, or none at all).
    static Paths programPaths();

    WordServices();
    ~WordServices();
    WordServices(const WordServices &) = delete;
    WordServices &operator=(const WordServices &) = delete;

    // The program's services.
    static WordServices &instance();

    // Starts loading on a background thread; a question before the load
    // ends waits for it. Called again with the same paths it does nothing.
    void startLoading(const Paths &paths);
    // Loads at once on the calling thread.
    void load(const Paths &paths);
    // True once loading finished (never blocks).
    bool finished() const;
    void waitLoaded() const;

    bool spellingAvailable() const;
    bool thesaurusAvailable() const;
    bool antonymsAvailable() const { return false; }
    // Any service at all.
    bool available() const { return spellingAvailable() || thesaurusAvailable(); }

    // The word is correct for an Italian reader (or in the personal list).
    bool check(const QString &word) const;
    QStringList suggest(const QString &word) const;
    // The meanings of a word, looked up in lower case; a word the
    // thesaurus lacks is looked up by its dictionary stems ("case": "casa").
    QVector<ThesaurusMeaning> meanings(const QString &word) const;

    // The personal word list: its file, whether it may be appended to, and
    // why not, as a message for the user (an unreadable file or one in
    // another encoding is never written). addWord takes the word for this run in any case and
    // appends it to the file when that is allowed.
    QString personalListPath() const;
    bool personalListWritable() const;
    QString personalListProblem() const;
    bool addWord(const QString &word, QString *error = nullptr);

    // The files in use, for messages and the command line.
    QString spellingDictionary() const;
    QString thesaurusFile() const;

private:
    struct Loaded;
    static std::unique_ptr<Loaded> loadAll(const Paths &paths);
    Loaded *ready() const;
    void join() const;

    mutable std::mutex mutex_;
    mutable std::thread thread_;
    std::unique_ptr<Loaded> loaded_;
    std::atomic_bool finished_{true};
    Paths paths_;
    bool started_ = false;
};

} // namespace tessaro
