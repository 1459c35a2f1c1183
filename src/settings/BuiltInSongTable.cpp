/*
 * Builds the table that seeds the artist/tempo memory, from a fixed array of title, artist and
 * tempo strings. Each call makes a new list with one entry per array row, in array order, and that
 * order is the one the seeded settings file keeps. Every string is a plain ASCII literal, so
 * converting it loses nothing, and an empty tempo literal stays an empty text, the row's
 * "unknown".
 */
#include "settings/BuiltInSongTable.h"

#include <iterator>

namespace Voske {

// Returns 44 rows. Four of them (FUR ELISE, TOCCATA AND FUGUE IN D MINOR, HABANERA, LA CAMPANELLA)
// have an empty tempo, so 40 rows carry one.
QList<BuiltInSong> LoadBuiltInSongTable()
{
    // Concert works old enough to be free of rights, each with a tempo a
    // chart maker could start from. Some titles keep their usual mixed case
    // so that the memory's upper-case keys are exercised from the first run.
    static const char *const rows[][3] = {
        {"EINE KLEINE NACHTMUSIK", "Wolfgang Amadeus Mozart", "138"},
        {"RONDO ALLA TURCA", "Wolfgang Amadeus Mozart", "128"},
        {"Symphony No. 40", "Wolfgang Amadeus Mozart", "114"},
        {"FIGARO OVERTURE", "Wolfgang Amadeus Mozart", "150"},
        {"ODE TO JOY", "Ludwig van Beethoven", "120"},
        {"FUR ELISE", "Ludwig van Beethoven", ""},
        {"SYMPHONY NO. 5 FIRST MOVEMENT", "Ludwig van Beethoven", "108"},
        {"TURKISH MARCH", "Ludwig van Beethoven", "132"},
        {"Flight of the Bumblebee", "Nikolai Rimsky-Korsakov", "170"},
        {"WILLIAM TELL OVERTURE FINALE", "Gioachino Rossini", "152"},
        {"RADETZKY MARCH", "Johann Strauss I", "116"},
        {"The Blue Danube", "Johann Strauss II", "168"},
        {"TRITSCH-TRATSCH-POLKA", "Johann Strauss II", "176"},
        {"PERPETUUM MOBILE", "Johann Strauss II", "144"},
        {"Hungarian Dance No. 5", "Johannes Brahms", "126"},
        {"IN THE HALL OF THE MOUNTAIN KING", "Edvard Grieg", "140"},
        {"GALOP INFERNAL", "Jacques Offenbach", "160"},
        {"Maple Leaf Rag", "Scott Joplin", "104"},
        {"THE ENTERTAINER", "Scott Joplin", "152"},
        {"THE STARS AND STRIPES FOREVER", "John Philip Sousa", "120"},
        {"THE LIBERTY BELL", "John Philip Sousa", "118"},
        {"THE WASHINGTON POST", "John Philip Sousa", "112"},
        {"Danse Macabre", "Camille Saint-Saens", "162"},
        {"RIDE OF THE VALKYRIES", "Richard Wagner", "124"},
        {"TOCCATA AND FUGUE IN D MINOR", "Johann Sebastian Bach", ""},
        {"BRANDENBURG CONCERTO NO. 3", "Johann Sebastian Bach", "110"},
        {"SPRING FROM THE FOUR SEASONS", "Antonio Vivaldi", "106"},
        {"HUMORESQUE NO. 7", "Antonin Dvorak", "122"},
        {"SLAVONIC DANCE NO. 8", "Antonin Dvorak", "184"},
        {"LES TOREADORS", "Georges Bizet", "134"},
        {"HABANERA", "Georges Bizet", ""},
        {"TREPAK", "Pyotr Ilyich Tchaikovsky", "156"},
        {"MARCHE SLAVE", "Pyotr Ilyich Tchaikovsky", "105"},
        {"Minute Waltz", "Frederic Chopin", "190"},
        {"FANTAISIE-IMPROMPTU", "Frederic Chopin", "168"},
        {"HUNGARIAN RHAPSODY NO. 2 FRISKA", "Franz Liszt", "180"},
        {"LA CAMPANELLA", "Franz Liszt", ""},
        {"LIGHT CAVALRY OVERTURE", "Franz von Suppe", "146"},
        {"MARCHE MILITAIRE NO. 1", "Franz Schubert", "116"},
        {"GRAND MARCH FROM AIDA", "Giuseppe Verdi", "110"},
        {"ALLA HORNPIPE", "George Frideric Handel", "112"},
        {"Wedding March", "Felix Mendelssohn", "120"},
        {"POMP AND CIRCUMSTANCE MARCH NO. 1", "Edward Elgar", "112"},
        {"ENTRY OF THE GLADIATORS", "Julius Fucik", "186"},
    };
    // Filled in the same order as the array rows, because the seeded sections list the rows in the
    // order this list gives them.
    QList<BuiltInSong> table;
    // std::size(rows) is the number of rows, 44 here. Reserving that many at once lets the appends
    // below run without regrowing the list.
    table.reserve(int(std::size(rows)));
    // Each row holds exactly three C strings, in the order title, artist, tempo, which matches the
    // field order of BuiltInSong.
    for (const auto &row : rows)
        table.append({QString::fromLatin1(row[0]), QString::fromLatin1(row[1]),
                      QString::fromLatin1(row[2])});
    // Latin-1 turns each byte into one character, so ASCII text such as "Symphony No. 40" arrives
    // unchanged. Its case is kept here, and the upper-case key is made later, when the memory
    // stores the row.
    return table;
}

} // namespace Voske
