/*
 * Loads a Hunspell dictionary, a MyThes thesaurus and a personal word list, on a background thread
 * or on the calling thread, and answers spelling, suggestion and synonym questions from them.
 * Every question goes through ready(), which joins the loading thread, so a question asked
 * mid-load blocks until loadAll has filled loaded_. Calls into the two libraries go one at a time
 * under the Loaded object's own mutex. Words are passed to each library as UTF-8 or Latin-1 bytes,
 * following the encoding that library's dictionary declares, with typographic apostrophes folded
 * to plain ones first.
 */
#include "wordservices.h"

#include "officetexts.h"
#include "core/atomicfile.h"
#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <hunspell/hunspell.hxx>
#include <mythes.hxx>


namespace tessaro {

// Everything one load produced: the libraries, the encoding each expects, the files in use and the
// state of the personal list. A null library pointer means that service is unavailable.
struct WordServices::Loaded
{
    std::unique_ptr<Hunspell> spell;
    std::unique_ptr<MyThes> thes;
    bool spellUtf8 = true;
    bool thesUtf8 = true;
    QString affPath;
    QString thesPath;
    QString personal;
    // False for an existing list that could not be read or is not UTF-8, so addWord never rewrites
    // it; true for a list not yet created.
    bool personalWritable = false;
    QString personalProblem;
    std::mutex use; // neither library may be used by two threads at once
};

namespace {

bool isUtf8Name(const char *enc)
{
    const QByteArray e = QByteArray(enc ? enc : "").toUpper();
    return e.isEmpty() || e == "UTF-8" || e == "UTF8";
}

std::string encode(const QString &s, bool utf8)
{
    const QByteArray b = utf8 ? s.toUtf8() : s.toLatin1();
    return std::string(b.constData(), std::size_t(b.size()));
}

QString decode(const std::string &s, bool utf8)
{
    return utf8 ? QString::fromUtf8(s.data(), qsizetype(s.size())) : QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString decode(const char *s, bool utf8)
{
    return utf8 ? QString::fromUtf8(s) : QString::fromLatin1(s);
}

// The typographic apostrophe is the same letter for the dictionary.
QString plainApostrophes(QString w)
{
    w.replace(QChar(0x2019), QLatin1Char('\''));
    return w;
}

// Folders form the outer loop, so folder order wins over name order: th_it_IT.idx in the first
// folder is taken before th_it_IT_v2.idx in the second.
QString firstExisting(const QStringList &folders, const QStringList &names)
{
    for (const QString &f : folders)
        for (const QString &n : names)
            if (QFileInfo(QDir(f).filePath(n)).isFile())
                return QDir(f).filePath(n);
    return QString();
}

} // namespace

WordServices::Paths WordServices::defaultPaths(const QString &personalList)
{
    Paths p;
    p.spellingFolders = {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
                         QStringLiteral("/usr/share/myspell/dicts")};
    p.thesaurusFolders = {QStringLiteral("/usr/share/mythes"), QStringLiteral("/usr/share/myspell/dicts")};
    p.personalList = personalList;
    return p;
}

WordServices::Paths WordServices::programPaths()
{
    // The personal list sits in the settings file's folder; the environment variable then replaces
    // both search lists with its one folder, so a folder without the files leaves both services
    // unavailable.
    Paths p = defaultPaths(QFileInfo(appPaths().iniPath).absoluteDir().filePath(QStringLiteral("Tessaro.dic")));
    if (qEnvironmentVariableIsSet("TESSARO_DICTIONARIES")) {
        const QString only = qEnvironmentVariable("TESSARO_DICTIONARIES");
        p.spellingFolders = {only};
        p.thesaurusFolders = {only};
    }
    return p;
}

WordServices::WordServices() = default;

WordServices::~WordServices()
{
    // Destroying a joinable std::thread ends the program, so a load still running is waited for
    // here.
    join();
}

WordServices &WordServices::instance()
{
    static WordServices services;
    return services;
}

std::unique_ptr<WordServices::Loaded> WordServices::loadAll(const Paths &paths)
{
    auto l = std::make_unique<Loaded>();
    const QString aff = firstExisting(paths.spellingFolders, {paths.language + QStringLiteral(".aff")});
    if (!aff.isEmpty()) {
        // The .dic path is the .aff path with its last four characters replaced; spelling loads
        // only when both files exist.
        const QString dic = aff.left(aff.size() - 4) + QStringLiteral(".dic");
        if (QFileInfo(dic).isFile()) {
            l->spell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
            l->spellUtf8 = isUtf8Name(l->spell->get_dict_encoding().c_str());
            l->affPath = aff;
        }
    }
    const QString idx = firstExisting(paths.thesaurusFolders,
                                      {QStringLiteral("th_%1_v2.idx").arg(paths.language),
                                       QStringLiteral("th_%1.idx").arg(paths.language)});
    if (!idx.isEmpty()) {
        const QString dat = idx.left(idx.size() - 4) + QStringLiteral(".dat");
        if (QFileInfo(dat).isFile()) {
            l->thes = std::make_unique<MyThes>(QFile::encodeName(idx).constData(), QFile::encodeName(dat).constData());
            l->thesUtf8 = isUtf8Name(l->thes->get_th_encoding());
            l->thesPath = dat;
        }
    }

    // The personal word list: taken in as it is, written only when it is
    // plain UTF-8 text that could be read.
    l->personal = paths.personalList;
    if (!l->personal.isEmpty()) {
        QFile f(l->personal);
        if (!f.exists()) {
            l->personalWritable = true;
        } else if (!f.open(QIODevice::ReadOnly)) {
            l->personalProblem = officeTextWith(OfficeText::PersonalUnreadable, {l->personal});
        } else {
            const QByteArray bytes = f.readAll();
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8.decode(bytes);
            // A list that is not valid UTF-8 is neither loaded nor ever written, so its bytes stay
            // as they are.
            if (utf8.hasError()) {
                l->personalProblem = officeTextWith(OfficeText::PersonalNotUtf8, {l->personal});
            } else {
                l->personalWritable = true;
                // Without a spelling dictionary the words go nowhere, yet the list still counts as
                // writable.
                if (l->spell) {
                    for (QString line : text.split(QLatin1Char('\n'))) {
                        line = plainApostrophes(line.trimmed());
                        if (!line.isEmpty())
                            l->spell->add(encode(line, l->spellUtf8));
                    }
                }
            }
        }
    }
    return l;
}

void WordServices::join() const
{
    // Taken under mutex_ so two threads never join the same thread at once; a second caller waits
    // here until the first has joined.
    std::lock_guard lock(mutex_);
    if (thread_.joinable())
        thread_.join();
}

void WordServices::startLoading(const Paths &paths)
{
    // Any earlier load is waited for first, so the comparison below and the reset of loaded_ never
    // race the old thread.
    join();
    std::lock_guard lock(mutex_);
    if (started_ && paths_.spellingFolders == paths.spellingFolders &&
        paths_.thesaurusFolders == paths.thesaurusFolders && paths_.language == paths.language &&
        paths_.personalList == paths.personalList)
        return;
    started_ = true;
    paths_ = paths;
    loaded_.reset();
    finished_ = false;
    // paths is captured by value because the caller's reference need not outlive this call;
    // finished_ is set only after loaded_ is assigned.
    thread_ = std::thread([this, paths] {
        loaded_ = loadAll(paths);
        finished_ = true;
    });
}

void WordServices::load(const Paths &paths)
{
    join();
    std::lock_guard lock(mutex_);
    started_ = true;
    paths_ = paths;
    loaded_ = loadAll(paths);
    finished_ = true;
}

bool WordServices::finished() const
{
    // Reads only the atomic flag, so it never waits; it is also true before any load has started,
    // since finished_ starts true.
    return finished_;
}

void WordServices::waitLoaded() const
{
    join();
}

WordServices::Loaded *WordServices::ready() const
{
    // Null until some load has run; after a load, a missing service shows as a null library
    // pointer inside Loaded, not as a null here.
    join();
    return loaded_.get();
}

bool WordServices::spellingAvailable() const
{
    const Loaded *l = ready();
    return l && l->spell;
}

bool WordServices::thesaurusAvailable() const
{
    const Loaded *l = ready();
    return l && l->thes;
}

bool WordServices::check(const QString &word) const
{
    Loaded *l = ready();
    // Without a dictionary there is no verdict: every word counts as correct.
    if (!l || !l->spell)
        return true;
    std::lock_guard lock(l->use);
    return l->spell->spell(encode(plainApostrophes(word), l->spellUtf8));
}

QStringList WordServices::suggest(const QString &word) const
{
    Loaded *l = ready();
    if (!l || !l->spell)
        return {};
    const QString w = plainApostrophes(word);
    QStringList out;
    std::lock_guard lock(l->use);
    // An apostrophe typed for an accent ("perche'", "E'"): the accented word first.
    if (w.size() >= 2 && w.endsWith(QLatin1Char('\''))) {
        static const QString plain = QStringLiteral("aeeiouAEEIOU");
        static const QString accented = QStringLiteral("àèéìòùÀÈÉÌÒÙ");
        const QChar v = w.at(w.size() - 2);
        for (qsizetype i = 0; i < plain.size(); ++i) {
            if (plain.at(i) != v)
                continue;
            const QString c = w.left(w.size() - 2) + accented.at(i);
            if (l->spell->spell(encode(c, l->spellUtf8)) && !out.contains(c))
                out << c;
        }
    }
    for (const std::string &s : l->spell->suggest(encode(w, l->spellUtf8))) {
        const QString q = decode(s, l->spellUtf8);
        if (!out.contains(q))
            out << q;
    }
    return out;
}

QVector<ThesaurusMeaning> WordServices::meanings(const QString &word) const
{
    Loaded *l = ready();
    QVector<ThesaurusMeaning> out;
    if (!l || !l->thes)
        return out;
    std::lock_guard lock(l->use);
    // Appends each meaning found for w to out and returns how many there were; the library's
    // result array is released only when it returned some.
    auto lookUp = [&](const QString &w) {
        const std::string key = encode(w, l->thesUtf8);
        mentry *pm = nullptr;
        const int n = l->thes->Lookup(key.c_str(), int(key.size()), &pm);
        for (int i = 0; i < n; ++i) {
            ThesaurusMeaning m;
            m.definition = decode(pm[i].defn ? pm[i].defn : "", l->thesUtf8);
            for (int j = 0; j < pm[i].count; ++j)
                m.synonyms << decode(pm[i].psyns[j], l->thesUtf8);
            out << m;
        }
        if (n > 0)
            l->thes->CleanUpAfterLookup(&pm, n);
        return n;
    };
    const QString lower = plainApostrophes(word.trimmed()).toLower();
    if (lower.isEmpty())
        return out;
    if (lookUp(lower) > 0 || !l->spell)
        return out;
    // seen starts with the word itself, so a stem equal to it is not looked up again; each
    // distinct stem is looked up once and all their meanings are collected.
    QSet<QString> seen{lower};
    for (const std::string &s : l->spell->stem(encode(lower, l->spellUtf8))) {
        const QString stem = decode(s, l->spellUtf8).toLower();
        if (!seen.contains(stem)) {
            seen.insert(stem);
            lookUp(stem);
        }
    }
    return out;
}

QString WordServices::personalListPath() const
{
    const Loaded *l = ready();
    return l ? l->personal : QString();
}

bool WordServices::personalListWritable() const
{
    const Loaded *l = ready();
    return l && !l->personal.isEmpty() && l->personalWritable;
}

QString WordServices::personalListProblem() const
{
    const Loaded *l = ready();
    return l ? l->personalProblem : QString();
}

bool WordServices::addWord(const QString &wordIn, QString *error)
{
    Loaded *l = ready();
    const QString word = plainApostrophes(wordIn.trimmed());
    if (!l || word.isEmpty())
        return false;
    {
        // The word joins Hunspell for this run before any file check, so it counts as correct even
        // when it cannot be saved.
        std::lock_guard lock(l->use);
        if (l->spell)
            l->spell->add(encode(word, l->spellUtf8));
    }
    if (l->personal.isEmpty() || !l->personalWritable) {
        if (error)
            *error = l->personalProblem;
        return false;
    }
    QByteArray bytes;
    QFile f(l->personal);
    // The file is read again rather than rebuilt from memory, so lines written to it since the
    // load are kept.
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            l->personalWritable = false;
            l->personalProblem = officeTextWith(OfficeText::PersonalUnreadable, {l->personal});
            if (error)
                *error = l->personalProblem;
            return false;
        }
        bytes = f.readAll();
        f.close();
    }
    // Makes the new word start its own line when the file lacks a final newline.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    bytes += word.toUtf8() + '\n';
    QDir().mkpath(QFileInfo(l->personal).absolutePath());
    QString why;
    if (!AtomicFile::writeAll(l->personal, bytes, &why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

QString WordServices::spellingDictionary() const
{
    const Loaded *l = ready();
    return l ? l->affPath : QString();
}

QString WordServices::thesaurusFile() const
{
    const Loaded *l = ready();
    return l ? l->thesPath : QString();
}

} // namespace tessaro
