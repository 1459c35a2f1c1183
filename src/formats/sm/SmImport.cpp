/*
 * Turns one chart of a read StepMania song into this editor's chart: header texts fitted to the
 * code page, a mode and level from the difficulty and meter, one tempo, and bar lines of sixteenth
 * step codes. Whatever the result cannot hold is reported as an SmLoss. ImportSmChart checks the
 * index, the chart's error and its style, then fills the header through inCodePage. It picks the
 * chart's own timing or the song's, passes it to convertTiming and convertNotes, and all of them
 * append to the one losses list, which is sorted by SortSmReport at the end.
 */
#include "formats/sm/SmImport.h"

#include "chart/model/StepCodes.h"
#include "chart/model/Tempo.h"
#include "base/Cp932.h"
#include "base/LeadingNumber.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    // Gives Texts a static tr() whose context is Voske::SmImport, so the texts below are
    // translated under that context.
    Q_DECLARE_TR_FUNCTIONS(Voske::SmImport)
};
} // namespace

namespace {

// Values stored in ChartHeader::mode; SmDifficultyToStepMode picks one of these three.
constexpr int ModeBasic = 2;
constexpr int ModeAnother = 3;
constexpr int ModeManiac = 4;

// Fills the fields most reports use; callers set beat or extra on the returned copy afterwards.
SmLoss lossOf(SmLossKind kind, int bar = 0, int count = 0, QString detail = {})
{
    SmLoss loss;
    loss.kind = kind;
    loss.bar = bar;
    loss.count = count;
    loss.detail = std::move(detail);
    return loss;
}

// Encodes each character alone, taking a surrogate pair as one character, and counts it when the
// result is a bare "?" though the character itself was not "?". A lone high surrogate at the end
// is taken by itself.
int countMissing(const QString &text)
{
    int missing = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, length);
        if (piece != QLatin1String("?") && ToCp932(piece) == "?")
            ++missing;
        // Steps past the low surrogate of a pair already taken.
        i += length - 1;
    }
    return missing;
}

QString oneLine(QString text)
{
    // A header line of a chart file ends at the first line break.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // "\r\n" was replaced first, so a Windows line break becomes one space rather than two.
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text;
}

// Text as the chart file will hold it: characters the code page lacks become
// "?", as the chart writer writes them, unless the file gives a
// transliteration that the code page holds; either is reported.
QString inCodePage(const QString &original, const QString &field, QList<SmLoss> &losses,
                   const QString &translit = {}, const QString &translitTag = {})
{
    const QString text = oneLine(original);
    const int missing = countMissing(text);
    if (missing == 0)
        return text;
    // The transliteration is used only when it is non-empty and every one of its characters fits;
    // a partial fit falls back to the original.
    const QString other = oneLine(translit).trimmed();
    if (!other.isEmpty() && countMissing(other) == 0) {
        losses << lossOf(SmLossKind::Transliterated, 0, 0,
                         Texts::tr("%1に %2 の「%3」").arg(field, translitTag, SmExcerpt(other)));
        return other;
    }
    losses << lossOf(SmLossKind::TextNotInCodePage, 0, missing, field);
    // Round-trips through the code page, so each missing character comes back as "?".
    return FromCp932(ToCp932(text));
}

int barOfBeat(double beat)
{
    // Bars have four beats and count from 1: beat 9.5 gives floor(2.375) + 1 = 3. Negative or NaN
    // beats give 0, and the 1e6 cap keeps a huge beat from overflowing int.
    return beat >= 0 ? int(std::min(std::floor(beat / 4), 1e6)) + 1 : 0;
}

void reportBeats(const QList<SmBeatValue> &list, SmLossKind kind, QList<SmLoss> &losses)
{
    // One loss per entry, carrying its bar and the beat and value as plain text.
    for (const SmBeatValue &entry : list) {
        SmLoss loss = lossOf(kind, barOfBeat(entry.beat), 0, SmPlainNumber(entry.value));
        loss.beat = SmPlainNumber(entry.beat);
        losses << loss;
    }
}

// A value outside the tempos a song can have is taken for damage or a
// gimmick, not for the chart's tempo.
bool isTempo(double value) { return IsTempoInRange(value); }

// The tempo is the #BPMS entry at the earliest beat among those that are
// tempos at all; the timing that this chart format cannot say is reported.
QString convertTiming(const SmTiming &timing, QList<SmLoss> &losses)
{
    for (const QString &entry : timing.unreadable)
        losses << lossOf(SmLossKind::UnreadableTiming, 0, 0, entry);
    QList<SmBeatValue> tempos;
    // An out-of-range entry is reported and skipped, so it neither becomes the tempo nor counts as
    // a change.
    for (const SmBeatValue &entry : timing.bpms) {
        if (isTempo(entry.value)) {
            tempos << entry;
            continue;
        }
        SmLoss loss = lossOf(SmLossKind::BadTempo, barOfBeat(entry.beat), 0,
                             SmPlainNumber(entry.value));
        loss.beat = SmPlainNumber(entry.beat);
        losses << loss;
    }
    const auto byBeat = [](const SmBeatValue &a, const SmBeatValue &b) { return a.beat < b.beat; };
    // Unsorted tempos are reported once and then stable-sorted, so entries at equal beats keep
    // file order. Example: 4=150 then 0=120 gives TempoOrder, tempo 120 and a change at beat 4 in
    // bar 2.
    if (!std::is_sorted(tempos.begin(), tempos.end(), byBeat)) {
        losses << lossOf(SmLossKind::TempoOrder);
        std::stable_sort(tempos.begin(), tempos.end(), byBeat);
    }
    // The first tempo is the chart's; each later one is a change this format cannot hold.
    reportBeats(tempos.mid(1), SmLossKind::TempoChange, losses);
    reportBeats(timing.stops, SmLossKind::Stop, losses);
    reportBeats(timing.delays, SmLossKind::Delay, losses);
    reportBeats(timing.warps, SmLossKind::Warp, losses);
    reportBeats(timing.fakes, SmLossKind::FakeSegment, losses);
    // The offset is compared in its written form, so one whose plain number reads "0" is not
    // reported.
    if (SmPlainNumber(timing.offset) != QLatin1String("0"))
        losses << lossOf(SmLossKind::Offset, 0, 0, SmPlainNumber(timing.offset));
    // Empty when no #BPMS entry is a tempo.
    return tempos.isEmpty() ? QString() : SmPlainNumber(tempos.first().value);
}

// Where notes are never judged: warps and fake segments, [beat, beat + length),
// except rows where a stop or delay sits (StepMania judges those).
class Unjudged
{
public:
    explicit Unjudged(const SmTiming &timing)
    {
        // Only positive, finite lengths make segments; zero-length stops and delays are not
        // pauses.
        for (const QList<SmBeatValue> *list : {&timing.warps, &timing.fakes})
            for (const SmBeatValue &segment : *list)
                if (segment.value > 0 && std::isfinite(segment.value))
                    m_segments << std::pair{segment.beat, segment.beat + segment.value};
        for (const QList<SmBeatValue> *list : {&timing.stops, &timing.delays})
            for (const SmBeatValue &pause : *list)
                if (pause.value != 0)
                    m_pauses << pause.beat;
    }

    bool contains(double beat) const
    {
        constexpr double near = 1e-4; // beats are written with three decimals
        const auto at = [&](double b) { return std::abs(b - beat) < near; };
        // The interval is shifted back by `near`: a segment at beat 8 of length 2 covers 8 and 9.5
        // but not 10. The first segment that matches decides; a stop at 9 makes beat 9 judged.
        for (const auto &[begin, end] : m_segments)
            if (beat > begin - near && beat < end - near)
                return std::none_of(m_pauses.begin(), m_pauses.end(), at);
        return false;
    }

    // Lets callers skip the search when there are no segments.
    bool isEmpty() const { return m_segments.isEmpty(); }

private:
    QList<std::pair<double, double>> m_segments;
    QList<double> m_pauses;
};

// What became of the notes of one bar of the result.
struct BarNotes
{
    // Each entry is a bit mask of the four columns of one side, bit c % 4.
    std::array<std::array<int, 16>, 2> codes{}; // per side, per row
    int moved = 0;                               // steps moved to a sixteenth
    // m * 2^31 + i is unique per measure and row; set against `rows` it counts rows merged onto
    // one sixteenth.
    QSet<qint64> sourceRows;                     // rows of the file with steps here
    QSet<int> rows;                              // rows they landed on
    QMap<SmLossKind, int> dropped;               // notes that are not steps
    QString otherNotes;                          // the characters of OtherNote
    QStringList attributes;                      // the names of NoteAttribute
};

SmLossKind kindOfNote(QChar note)
{
    // Non-step characters map to their loss kinds; any other character is OtherNote.
    switch (note.unicode()) {
    case u'3': return SmLossKind::HoldEnd;
    case u'M': return SmLossKind::Mine;
    case u'L': return SmLossKind::Lift;
    case u'F': return SmLossKind::Fake;
    case u'K': return SmLossKind::Keysound;
    default: return SmLossKind::OtherNote;
    }
}

// The sixteenth (0 to 16) nearest to row i of n, ties to the earlier one;
// 16 is row 0 of the next bar.
int nearestSixteenth(int i, int n)
{
    // Computes floor(16i/n + 1/2 - 1/(2n)) in 64 bits. n=24, i=1: 55/48 gives 1. n=32, i=1: 63/64
    // gives 0, a tie going earlier. n=64, i=63: 2079/128 gives 16.
    return int((32LL * i + n - 1) / (2LL * n));
}

using NotePlace = std::tuple<int, int, int>; // measure, row, column

// Hold and roll heads that StepMania drops: those whose column has no tail
// ("3") before its next note, as its loader pairs them.
std::set<NotePlace> headsWithoutTail(const SmChart &chart, int columns)
{
    // Columns are walked row by row. A head opens; "3" closes it; a tap, mine, lift, fake or
    // another head drops the open head. Other characters leave it open, and heads still open at
    // the end are dropped too.
    std::set<NotePlace> open;
    QList<std::optional<NotePlace>> head(columns);
    for (qsizetype m = 0; m < chart.measures.size(); ++m) {
        for (const SmRow &row : chart.measures[m].rows) {
            for (int c = 0; c < columns && c < row.notes.size(); ++c) {
                const QChar note = row.notes[c];
                std::optional<NotePlace> &current = head[c];
                if (note == u'2' || note == u'4') {
                    if (current)
                        open.insert(*current);
                    current = NotePlace{int(m), row.index, c};
                } else if (note == u'3') {
                    current.reset();
                } else if (note == u'1' || note == u'M' || note == u'L' || note == u'F') {
                    if (current)
                        open.insert(*current);
                    current.reset();
                }
            }
        }
    }
    for (const std::optional<NotePlace> &current : head)
        if (current)
            open.insert(*current);
    return open;
}

QStringList convertNotes(const SmChart &chart, int sides, const SmTiming &timing,
                         QList<SmLoss> &losses)
{
    const int columns = 4 * sides;
    // Computed over the whole chart first, because a head's tail can lie in a later measure.
    const std::set<NotePlace> dropHeads = headsWithoutTail(chart, columns);
    const Unjudged unjudged(timing);
    QMap<int, BarNotes> bars;
    QMap<int, int> inWarps;
    QMap<int, int> withoutTail;
    QMap<int, int> extraNotes;
    QSet<int> pastBars;
    int pastNotes = 0;
    for (qsizetype m = 0; m < chart.measures.size(); ++m) {
        const SmMeasure &measure = chart.measures[m];
        // Measures become bars from 1, capped so the number stays an int.
        const int bar = int(std::min<qsizetype>(m + 1, 1 << 30));
        const int n = measure.rowCount;
        for (const SmRow &row : measure.rows) {
            const int i = row.index;
            // Exact when 16i is a multiple of n: row 3 of 12 lands on sixteenth 4, while row 1 of
            // 12 is moved.
            const bool exact = (16LL * i) % n == 0;
            const int sixteenth = nearestSixteenth(i, n);
            const int target = bar + sixteenth / 16;
            const int targetRow = sixteenth % 16;
            // Rows of measures past LastBar count every non-"0" character, at any width, plus
            // keysounds, and report nothing else.
            if (bar > LastBar) {
                const qsizetype notes = row.notes.size() - row.notes.count(u'0') + row.keysounds;
                if (notes > 0) {
                    pastNotes += int(notes);
                    pastBars.insert(bar);
                }
                continue;
            }
            BarNotes &here = bars[bar];
            if (row.keysounds > 0)
                here.dropped[SmLossKind::Keysound] += row.keysounds;
            // Characters beyond the style's width count only for the RowWidth report below.
            for (qsizetype c = columns; c < row.notes.size(); ++c)
                if (row.notes[c] != u'0')
                    ++extraNotes[bar];
            // An attribute counts once per column that has any; its "+"-joined names are kept once
            // per bar.
            for (qsizetype c = 0; c < row.attributes.size() && c < columns; ++c) {
                if (row.attributes[c].isEmpty())
                    continue;
                ++here.dropped[SmLossKind::NoteAttribute];
                for (const QString &name : row.attributes[c].split(u'+'))
                    if (!here.attributes.contains(name))
                        here.attributes << name;
            }
            // Measure m spans four beats: m=2, i=3, n=8 gives 4 * 2.375 = 9.5, the beat tested
            // against warps.
            const double beat = 4.0 * (double(m) + double(i) / n);
            for (qsizetype c = 0; c < row.notes.size() && c < columns; ++c) {
                const QChar note = row.notes[c];
                if (note == u'0')
                    continue;
                // Non-steps are reported in the row's own bar, not in the bar of its nearest
                // sixteenth.
                if (!IsSmStep(note)) {
                    const SmLossKind kind = kindOfNote(note);
                    ++here.dropped[kind];
                    if (kind == SmLossKind::OtherNote && !here.otherNotes.contains(note))
                        here.otherNotes += note;
                    continue;
                }
                // A tap is never a head, so "1" skips the lookup. The tail check comes first, so a
                // tailless head inside a warp counts only as without tail.
                if (note != u'1' && dropHeads.count(NotePlace{int(m), i, int(c)})) {
                    ++withoutTail[bar];
                    continue;
                }
                if (!unjudged.isEmpty() && unjudged.contains(beat)) {
                    ++inWarps[bar];
                    continue;
                }
                // A note rounded into the bar after LastBar is lost past the end.
                if (target > LastBar) {
                    ++pastNotes;
                    pastBars.insert(target);
                    continue;
                }
                BarNotes &there = bars[target];
                // OR-ing merges rows landing on one sixteenth; the same column twice collapses
                // into one step.
                there.codes[c / 4][targetRow] |= 1 << (c % 4);
                if (!exact)
                    ++there.moved;
                there.sourceRows.insert(qint64(m) * (1LL << 31) + i);
                there.rows.insert(targetRow);
            }
        }
    }

    for (auto it = chart.oddRows.cbegin(); it != chart.oddRows.cend(); ++it) {
        if (it.key() + 1 > LastBar)
            continue;
        // oddRows keys are measures from 0, hence the +1.
        SmLoss loss = lossOf(SmLossKind::RowWidth, it.key() + 1, it.value());
        loss.extra = extraNotes.value(it.key() + 1);
        losses << loss;
    }
    for (auto it = inWarps.cbegin(); it != inWarps.cend(); ++it)
        losses << lossOf(SmLossKind::StepInWarp, it.key(), it.value());
    for (auto it = withoutTail.cbegin(); it != withoutTail.cend(); ++it)
        losses << lossOf(SmLossKind::HoldWithoutEnd, it.key(), it.value());

    QStringList lines;
    // Bars come in ascending order, one line per side that has any step.
    for (auto it = bars.cbegin(); it != bars.cend(); ++it) {
        const int bar = it.key();
        const BarNotes &notes = it.value();
        for (int side = 0; side < sides; ++side) {
            const auto &codes = notes.codes[side];
            if (std::all_of(codes.begin(), codes.end(), [](int code) { return code == 0; }))
                continue;
            QString sixteen;
            for (int code : codes)
                sixteen += StepCodeChar(code);
            lines << MakeBarLineHeader(qint16(bar), side, false) + CompressStepCodes(sixteen);
        }
        // Rows 1 and 2 of a 24-row measure both land on sixteenth 1: moved 2, merged 2 - 1 = 1.
        const int merged = int(notes.sourceRows.size() - notes.rows.size());
        if (notes.moved > 0 || merged > 0) {
            SmLoss loss = lossOf(SmLossKind::MovedToSixteenth, bar, notes.moved);
            loss.extra = merged;
            losses << loss;
        }
        for (auto d = notes.dropped.cbegin(); d != notes.dropped.cend(); ++d) {
            SmLoss loss = lossOf(d.key(), bar, d.value());
            if (d.key() == SmLossKind::OtherNote)
                loss.detail = QStringList(notes.otherNotes.split(QString(), Qt::SkipEmptyParts)).join(u' ');
            else if (d.key() == SmLossKind::NoteAttribute)
                loss.detail = notes.attributes.join(u' ');
            losses << loss;
        }
    }
    if (pastNotes > 0) {
        // All notes past the end make one report, at the bar after LastBar, with the count of
        // distinct bars as extra.
        SmLoss loss = lossOf(SmLossKind::PastLastBar, LastBar + 1, pastNotes);
        loss.extra = int(pastBars.size());
        losses << loss;
    }
    SortBarLines(lines);
    return lines;
}

// The names the format has used over the years that a mode here says as well.
bool difficultyKept(const QString &difficulty)
{
    // Names whose mode says the same thing; any other name is reported with the mode chosen for
    // it.
    static const QStringList kept{"easy", "basic", "medium", "another", "hard", "maniac"};
    return kept.contains(difficulty.trimmed().toLower());
}

} // namespace

// Example: " Challenge " gives ModeManiac and "Light" gives ModeBasic.
int SmDifficultyToStepMode(const QString &difficulty)
{
    // The names the format has used over the years, matched without regard
    // to case; anything else is an edit.
    const QString d = difficulty.trimmed().toLower();
    static const QStringList basic{"beginner", "easy", "basic", "light"};
    static const QStringList another{"medium", "another", "trick", "standard", "difficult"};
    if (basic.contains(d))
        return ModeBasic;
    if (another.contains(d))
        return ModeAnother;
    return ModeManiac; // hard, challenge, edit and the rest
}

int SoleImportableSmChart(const SmSong &song)
{
    // -1 when no chart or more than one chart is importable.
    int found = -1;
    for (qsizetype i = 0; i < song.charts.size(); ++i) {
        if (!IsImportableSmChart(song.charts[i]))
            continue;
        if (found >= 0)
            return -1;
        found = int(i);
    }
    return found;
}

void SmOffsetKept(QList<SmLoss> &losses)
{
    // Drops every Offset report and leaves the others in their order.
    losses.removeIf([](const SmLoss &loss) { return loss.kind == SmLossKind::Offset; });
}

Result<SmImport> ImportSmChart(const SmSong &song, int index)
{
    // Messages number charts from 1.
    if (index < 0 || index >= song.charts.size())
        return Failed{Texts::tr("譜面 %1 はありません").arg(index + 1)};
    const SmChart &chart = song.charts[index];
    if (!chart.error.isEmpty())
        return Failed{Texts::tr("譜面 %1 は読み込めない譜面です: %2").arg(index + 1).arg(chart.error)};
    // The style is checked before any header work, so a refused chart yields only the message.
    const int playerKind = SmStylePlayerKind(chart.style);
    if (playerKind < 0) {
        return Failed{Texts::tr("譜面 %1 のスタイル「%2」は読み込めません"
                                      "（読み込めるのは dance-single、dance-couple、dance-double です）")
                           .arg(index + 1)
                           .arg(SmExcerpt(chart.style))};
    }

    SmImport import;
    QList<SmLoss> &losses = import.losses;
    ChartHeader &h = import.chart.header;
    // Only title and artist can fall back to a transliteration; author and comment have none.
    h.songTitle = inCodePage(song.title, Texts::tr("曲名"), losses, song.titleTranslit,
                             QStringLiteral("#TITLETRANSLIT"));
    h.artist = inCodePage(song.artist, Texts::tr("アーティスト"), losses, song.artistTranslit,
                          QStringLiteral("#ARTISTTRANSLIT"));
    h.producerName = inCodePage(chart.author, Texts::tr("作者"), losses);
    h.comment = inCodePage(chart.description, Texts::tr("コメント"), losses);
    // The subtitle has no place in the header, so it is reported.
    if (!song.subtitle.trimmed().isEmpty())
        losses << lossOf(SmLossKind::Subtitle, 0, 0, SmExcerpt(oneLine(song.subtitle).trimmed()));
    h.playerKind = PlayerKind(playerKind);
    h.mode = SmDifficultyToStepMode(chart.difficulty);
    // An empty difficulty becomes ModeManiac without a report.
    if (!chart.difficulty.isEmpty() && !difficultyKept(chart.difficulty)) {
        SmLoss loss = lossOf(SmLossKind::DifficultyName, 0, 0, SmExcerpt(chart.difficulty));
        loss.extra = h.mode;
        losses << loss;
    }
    // A chart without a meter is level 1 to StepMania.
    const qint32 meter = chart.meter.isEmpty() ? 1 : LeadingInt32(chart.meter);
    // A meter of "12" becomes 9 and is reported with 9 as the count.
    h.difficulty = std::clamp(meter, 0, 9);
    if (h.difficulty != meter)
        losses << lossOf(SmLossKind::MeterClamped, 0, h.difficulty, SmExcerpt(chart.meter, 12));

    // A .ssc chart with timing of its own plays by it, not by the song's.
    const SmTiming &timing = chart.timing ? *chart.timing : song.timing;
    // The same timing gives the tempo, the offset and the note placement, so warps are tested
    // against the timing the chart plays by.
    h.tempo = convertTiming(timing, losses);
    import.musicFile = song.music;
    import.offsetSeconds = timing.offset;

    import.chart.lines = convertNotes(chart, SideCountOf(playerKind), timing, losses);
    // The report is put in its final order only after every loss has been added.
    SortSmReport(losses);
    return import;
}

} // namespace Voske
