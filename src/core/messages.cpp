/*
 * Supplies the program's numbered messages. Message 1000 + i comes from the language file's
 * [Strings] entry keyed by i written with four digits, or else from the built-in table. The table
 * starts as the built-in texts, and load() rebuilds it from the current language file.
 * languageText reads any section of that file through a cache guarded by a mutex, and ReplaceText
 * and MsgWith fill the % markers of a message.
 */
#include "messages.h"
#include "inifile.h"
#include "paths.h"
#include "wrini.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace tessaro {

namespace {
// Entry i holds message 1000 + i. No entry is empty, so load() never stops inside this table; past
// its end, loading goes on only while the language file supplies the next number.
const char *const kBuiltin[] = {
    "AAAAAAAAAAAAABBCCCCCCDDDDEEEEEEEEEEFFGGGHIIIIIIIIIIIIJKLLLLLMMMMNNNNNNNNOOOOOOOOOOOPPPPQRRRRRRRRRSSSSSSSTTTTTTTTTUUUVVWXYZZ", // 1000
    "Conferma posizione immagine", // 1001
    "Inserisci immagine", // 1002
    "Attendere, dizionario in fase di lettura.", // 1003
    "Funzione di ricerca non disponibile per mancanza del dizionario.", // 1004
    "Nessun termine nuovo", // 1005
    "nuovi termini", // 1006
    "lettere", // 1007
    "Sei certo di voler cancellare tutte le definizioni dello schema?", // 1008
    "lettere orizzontali", // 1009
    "lettere verticali", // 1010
    "Nuovo schema", // 1011
    "Salvo le modifiche dello schema?", // 1012
    "Backup eseguito in:", // 1013
    "Eseguo il backup del dizionario?", // 1014
    "Filtro", // 1015
    "Prima di salvare con questo formato lo schema deve essere riempito completamente.", // 1016
    "Stringa di ricerca non corretta!", // 1017
    "Lo schema è vuoto", // 1018
    "Il file non è più presente nel percorso specificato.", // 1019
    "Posizione dell'immagine errata!", // 1020
    "Errore nel caricare l'immagine dello schema!", // 1021
    "Tipo di file non riconosciuto oppure corrotto.", // 1022
    "Proteggo le definizioni dalla cancellazione?", // 1023
    "Lo schema non é compatibile con questo tipo di file!", // 1024
    "Per questo formato di file non sono ammesse più di 13 righe o di 14 colonne!", // 1025
    "Il file é già aperto oppure protetto da scrittura!", // 1026
    "Errore", // 1027
    "lettere orizzontali", // 1028
    "lettere verticali", // 1029
    "Selezione invalida", // 1030
    "Lo schema è incompleto", // 1031
    "Seleziona un'immagine da inserire.", // 1032
    "Selezionare un nuovo dizionario", // 1033
    "voci nel dizionario", // 1034
    "E' stata oltrepassata la capacità della lista.", // 1035
    "Nessun termine disponibile", // 1036
    "termini", // 1037
    "Nessun tema", // 1038
    "Opzioni ", // 1039
    "Questa modifica cancellerà ogni contenuto dello schema!", // 1040
    "Continuo?", // 1041
    "Lo schema da disegnare è troppo grande!", // 1042
    "Definizioni su due colonne", // 1043
    "Definizioni continue", // 1044
    "Si è verificato un errore nell'impostare le proprietà di stampa.", // 1045
    "Bozza", // 1046
    "Bassa", // 1047
    "Media", // 1048
    "Alta", // 1049
    "Pagina intera", // 1050
    "Larghezza", // 1051
    "Previsione di stampa", // 1052
    "Attenzione! % Non è stato trovato il dizionario necessario per la ricerca % Tale funzione non sarà quindi disponibile.", // 1053
    "...", // 1054
    "...", // 1055
    "...", // 1056
    "...", // 1057
    "Il dizionario è stato modificato, salvo le modifiche apportate?", // 1058
    "Orizzontali", // 1059
    "Verticali", // 1060
    "A numero uguale corrisponde lettera uguale.", // 1061
    "La cartella TEMI non esiste", // 1062
    "Intervallo valori non valido.", // 1063
    "Ricerca...", // 1064
    "Posizione cursore errata.", // 1065
    "Schema non compatibile con questa versione di programma.", // 1066
    "Lo schema % verrà salvato con le impostazioni grafiche predefinite.", // 1067
    "%Schema di una precedente versione, il salvataggio verrà effettuato alla versione attuale.", // 1068
    "Impossibile trovare una stampante.", // 1069
    "Attualmente la stampa è in bianco e nero, stampo a colori?", // 1070
    "Schema risolto esattamente!", // 1071
    "% caselle nere per completare lo schema.", // 1072
    "% caselle nere più del necessario.", // 1073
    "% caselle nere sbagliate.", // 1074
    "% lettere mancanti.", // 1075
    "% lettere sbagliate.", // 1076
    "Il salvataggio di schemi % non è consentito in modalità gioco!", // 1077
    "Attendere % lettura e riordino dizionario in corso...", // 1078
    "...", // 1079
    "% sillabe mancanti.", // 1080
    "Sillabe.", // 1081
    "Caselle disponibili.", // 1082
    "Numero massimo di iterazioni eseguite su ogni parola della lista.", // 1083
    "Parole ambigue.", // 1084
    "Lista protetta da scrittura.", // 1085
    "caselle da annerire.", // 1086
    "Rimosse dalla lista % parole perchè troppo lunghe per questo schema.", // 1087
    "Linea sottile", // 1088
    "Linea spessa", // 1089
    "Linea spessa (colore)", // 1090
    "Definizioni", // 1091
    "Importo dizionario...", // 1092
    "Controllo parole...", // 1093
    "Nessun errore rilevato", // 1094
    "Stampa oltre i margini visibili del foglio!", // 1095
    "Somma", // 1096
    "SOLUZIONE IMPOSSIBILE", // 1097
    "Lo schema ha più di una soluzione", // 1098
    "Procedura interrotta", // 1099
    "Procedura terminata", // 1100
    "Combinazioni", // 1101
    "Autore", // 1102
    "Titolo", // 1103
    "Nessun record presente nel database", // 1104
    "Formato testo non valido per l'importazione", // 1105
    "Record già presente nel database", // 1106
    "Separatore testo = ( , ) virgola", // 1107
    "Doppioni eliminati", // 1108
    "Compattazione Database effettuata", // 1109
    "Salvo le modifiche apportate al Database", // 1110
    "Parole/definizioni aggiunte", // 1111
    "Parole/definizioni esistenti", // 1112
    "Compattazione database non riuscita", // 1113
    "Riparazione database non riuscita", // 1114
    "Riparazione database effettuata", // 1115
    "Senza nome", // 1116
};
constexpr int kBuiltinCount = int(sizeof(kBuiltin) / sizeof(kBuiltin[0]));
} // namespace

MessageTable &MessageTable::instance()
{
    // Built once, on first use, from the built-in texts only; the language file is read only when
    // load() runs.
    static MessageTable t = [] {
        MessageTable m;
        for (int i = 0; i < kBuiltinCount; ++i)
            m.texts_ << QString::fromUtf8(kBuiltin[i]);
        return m;
    }();
    return t;
}

QString MessageTable::builtin(int number)
{
    // Example: 1003 is index 3; any number below 1000 or past the table gives an empty string.
    const int i = number - 1000;
    if (i < 0 || i >= kBuiltinCount)
        return QString();
    return QString::fromUtf8(kBuiltin[i]);
}

int MessageTable::builtinCount()
{
    return kBuiltinCount;
}

QString MessageTable::currentLanguage() const
{
    // Read from the settings on the first call, with Italian when no entry exists, and then kept
    // in language_.
    if (language_.isEmpty())
        language_ = WRini::instance().read(QStringLiteral("Language"), QStringLiteral("CurrentLanguage"),
                                           QStringLiteral("Italian"));
    return language_;
}

QString MessageTable::languageFile() const
{
    // Language names match their files without regard to case.
    const QString wanted = currentLanguage() + QStringLiteral(".lng");
    // The folder is listed so that a file whose name differs only in case still matches; when
    // nothing matches, the plain path is returned and loading it simply fails.
    const QDir dir(appPaths().LanguageFolder);
    if (dir.exists()) {
        for (const QString &f : dir.entryList({QStringLiteral("*.lng")}, QDir::Files))
            if (f.compare(wanted, Qt::CaseInsensitive) == 0)
                return dir.filePath(f);
    }
    return appPaths().LanguageFolder + wanted;
}

QString MessageTable::LookupLanguageString(const QString &indexText) const
{
    IniFile f;
    // Reads the file anew on every call; when the language file is missing, the result is an empty
    // string rather than the built-in text.
    if (!f.load(languageFile()))
        return QString();
    return f.value(QStringLiteral("Strings"), indexText).left(511);
}

QString MessageTable::languageText(const QString &section, const QString &key)
{
    static QMutex lock; // asked from worker threads too
    static QString cachedPath;
    static QDateTime cachedTime;
    static IniFile cached;
    static bool haveFile = false;
    const QMutexLocker locked(&lock);
    const QString path = instance().languageFile();
    const QFileInfo fi(path);
    // The file is reloaded when the path changes or the existing file's modification time changes.
    // A file that has since vanished keeps serving its cached content. One that never loaded gives
    // empty results until it appears, because its time then differs from the invalid cached time.
    if (path != cachedPath || (fi.exists() && fi.lastModified() != cachedTime)) {
        cachedPath = path;
        cachedTime = fi.lastModified();
        cached = IniFile();
        haveFile = fi.exists() && cached.load(path);
    }
    return haveFile ? cached.value(section, key) : QString();
}

void MessageTable::load()
{
    IniFile lang;
    const bool haveLang = lang.load(languageFile());
    QStringList table;
    // Runs until no source has text; keys are the index padded to four digits, so message 1005 is
    // looked up as 0005.
    for (int i = 0;; ++i) {
        QString t;
        if (haveLang)
            t = lang.value(QStringLiteral("Strings"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))).left(511);
        // A missing or empty language entry falls back to the built-in text, so a partial language
        // file still yields a full table.
        if (t.isEmpty())
            t = builtin(1000 + i);
        if (t.isEmpty())
            break;
        // Language files write line breaks as \n.
        t.replace(QLatin1String("\\n"), QLatin1String("\n"));
        table << t;
    }
    // Assigned only after the whole table is built, replacing the old table entirely.
    texts_ = table;
}

QString MessageTable::text(int number) const
{
    const int i = number - 1000;
    // Numbers below 1000 or past the loaded table give an empty string.
    if (i < 0 || i >= texts_.size())
        return QString();
    return texts_.at(i);
}

// Replaces up to maxCount occurrences of marker, left to right, with 0 meaning all of them.
// Example: "% of %" with marker "%", replacement "5" and maxCount 1 gives "5 of %".
QString ReplaceText(const QString &text, const QString &marker, const QString &replacement, int maxCount,
                    bool caseInsensitive)
{
    // An empty marker would match at every position, so the text comes back unchanged.
    if (marker.isEmpty())
        return text;
    QString out = text;
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    qsizetype pos = 0;
    int count = 0;
    for (;;) {
        const qsizetype at = out.indexOf(marker, pos, cs);
        if (at < 0)
            break;
        out.replace(at, marker.size(), replacement);
        ++count;
        if (maxCount != 0 && count >= maxCount)
            break;
        // The search resumes after the inserted text, so a replacement that contains the marker is
        // not replaced again.
        pos = at + replacement.size();
    }
    return out;
}

QString MsgWith(int number, const QString &value)
{
    // Fills the % markers of the message with value, using ReplaceText's default count and case
    // rule.
    return ReplaceText(Msg(number), QStringLiteral("%"), value);
}

} // namespace tessaro
