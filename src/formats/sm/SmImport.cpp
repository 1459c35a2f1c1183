#include "formats/sm/SmImport.h"

#include "chart/model/StepCodes.h"
#include "base/Cp932.h"
#include "base/LeadingNumber.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace Voske {

namespace {

constexpr int ModeBasic = 2;
constexpr int ModeAnother = 3;
constexpr int ModeManiac = 4;

// Text as the chart file will hold it: characters the code page lacks become
// "?", as the chart writer writes them; each field that changed is reported.
QString inCodePage(QString text, const QString &field, QList<SmLoss> &losses)
{
    // A header line of a chart file ends at the first line break.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    int missing = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, length);
        if (piece != QLatin1String("?") && ToCp932(piece) == "?")
            ++missing;
        i += length - 1;
    }
    if (missing == 0)
        return text;
    SmLoss loss;
    loss.kind = SmLossKind::TextNotInCodePage;
    loss.count = missing;
    loss.detail = field;
    losses << loss;
    return FromCp932(ToCp932(text));
}

int barOfBeat(double beat)
{
    return beat >= 0 ? int(std::min(std::floor(beat / 4), 1e6)) + 1 : 0;
}

void reportBeats(const QList<SmBeatValue> &list, SmLossKind kind, QList<SmLoss> &losses)
{
    for (const SmBeatValue &entry : list) {
        SmLoss loss;
        loss.kind = kind;
        loss.bar = barOfBeat(entry.beat);
        loss.beat = SmPlainNumber(entry.beat);
        loss.detail = SmPlainNumber(entry.value);
        losses << loss;
    }
}

// The tempo is the first entry of #BPMS; the timing that this chart format
// cannot say is reported.
QString convertTiming(const SmTiming &timing, QList<SmLoss> &losses)
{
    if (SmPlainNumber(timing.offset) != QLatin1String("0")) {
        SmLoss loss;
        loss.kind = SmLossKind::Offset;
        loss.detail = SmPlainNumber(timing.offset);
        losses << loss;
    }
    reportBeats(timing.bpms.mid(1), SmLossKind::TempoChange, losses);
    reportBeats(timing.stops, SmLossKind::Stop, losses);
    reportBeats(timing.delays, SmLossKind::Delay, losses);
    reportBeats(timing.warps, SmLossKind::Warp, losses);
    reportBeats(timing.fakes, SmLossKind::FakeSegment, losses);
    return timing.bpms.isEmpty() ? QString() : SmPlainNumber(timing.bpms.first().value);
}

// What became of the notes of one bar of the result.
struct BarNotes
{
    std::array<std::array<int, 16>, 2> codes{}; // per side, per row
    int moved = 0;                               // steps moved to a sixteenth
    QSet<qint64> sourceRows;                     // rows of the file with steps here
    QSet<int> rows;                              // rows they landed on
    QMap<SmLossKind, int> dropped;               // notes that are not steps
    QString otherNotes;                          // the characters of OtherNote
};

SmLossKind kindOfNote(QChar note)
{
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
    return int((32LL * i + n - 1) / (2LL * n));
}

QStringList convertNotes(const SmChart &chart, int sides, QList<SmLoss> &losses)
{
    QMap<int, BarNotes> bars;
    QSet<int> pastBars;
    int pastNotes = 0;
    for (qsizetype m = 0; m < chart.measures.size(); ++m) {
        const SmMeasure &measure = chart.measures[m];
        const int bar = int(std::min<qsizetype>(m + 1, 1 << 30));
        const int n = int(measure.size());
        for (int i = 0; i < n; ++i) {
            const SmRow &row = measure[i];
            const bool exact = (16LL * i) % n == 0;
            const int sixteenth = nearestSixteenth(i, n);
            const int target = bar + sixteenth / 16;
            const int targetRow = sixteenth % 16;
            if (bar > LastBar) {
                const qsizetype notes = row.notes.size() - row.notes.count(u'0') + row.keysounds;
                if (notes > 0) {
                    pastNotes += int(notes);
                    pastBars.insert(bar);
                }
                continue;
            }
            if (row.keysounds > 0)
                bars[bar].dropped[SmLossKind::Keysound] += row.keysounds;
            for (qsizetype c = 0; c < row.notes.size() && c < 4 * sides; ++c) {
                const QChar note = row.notes[c];
                if (note == u'0')
                    continue;
                if (!IsSmStep(note)) {
                    BarNotes &here = bars[bar];
                    const SmLossKind kind = kindOfNote(note);
                    ++here.dropped[kind];
                    if (kind == SmLossKind::OtherNote && !here.otherNotes.contains(note))
                        here.otherNotes += note;
                    continue;
                }
                if (target > LastBar) {
                    ++pastNotes;
                    pastBars.insert(target);
                    continue;
                }
                BarNotes &there = bars[target];
                there.codes[c / 4][targetRow] |= 1 << (c % 4);
                if (!exact)
                    ++there.moved;
                there.sourceRows.insert(qint64(m) * (1LL << 31) + i);
                there.rows.insert(targetRow);
            }
        }
    }

    QStringList lines;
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
        const int merged = int(notes.sourceRows.size() - notes.rows.size());
        if (notes.moved > 0 || merged > 0) {
            SmLoss loss;
            loss.kind = SmLossKind::MovedToSixteenth;
            loss.bar = bar;
            loss.count = notes.moved;
            loss.extra = merged;
            losses << loss;
        }
        for (auto d = notes.dropped.cbegin(); d != notes.dropped.cend(); ++d) {
            SmLoss loss;
            loss.kind = d.key();
            loss.bar = bar;
            loss.count = d.value();
            if (d.key() == SmLossKind::OtherNote)
                loss.detail = notes.otherNotes;
            losses << loss;
        }
    }
    if (pastNotes > 0) {
        SmLoss loss;
        loss.kind = SmLossKind::PastLastBar;
        loss.bar = LastBar + 1;
        loss.count = pastNotes;
        loss.extra = int(pastBars.size());
        losses << loss;
    }
    SortBarLines(lines);
    return lines;
}

} // namespace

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
    int found = -1;
    for (qsizetype i = 0; i < song.charts.size(); ++i) {
        if (SmStylePlayerKind(song.charts[i].style) < 0)
            continue;
        if (found >= 0)
            return -1;
        found = int(i);
    }
    return found;
}

SmImportResult ImportSmChart(const SmSong &song, int index)
{
    SmImportResult result;
    if (index < 0 || index >= song.charts.size()) {
        result.error = QStringLiteral("譜面 %1 はありません").arg(index + 1);
        return result;
    }
    const SmChart &chart = song.charts[index];
    const int playerKind = SmStylePlayerKind(chart.style);
    if (playerKind < 0) {
        result.error = QStringLiteral("譜面 %1 のスタイル「%2」は読み込めません"
                                      "（読み込めるのは dance-single、dance-couple、dance-double です）")
                           .arg(index + 1)
                           .arg(chart.style);
        return result;
    }

    SmImport import;
    QList<SmLoss> &losses = import.losses;
    ChartHeader &h = import.chart.header;
    h.SongTitle = inCodePage(song.title, QStringLiteral("曲名"), losses);
    h.Artist = inCodePage(song.artist, QStringLiteral("アーティスト"), losses);
    h.ProducerName = inCodePage(chart.author, QStringLiteral("作者"), losses);
    h.Comment = inCodePage(chart.description, QStringLiteral("コメント"), losses);
    h.StepPlayer = playerKind;
    h.StepMode = SmDifficultyToStepMode(chart.difficulty);
    h.StepDifficulity = std::clamp(LeadingInt32(chart.meter), 0, 9);

    // A .ssc chart with timing of its own plays by it, not by the song's.
    const SmTiming &timing = chart.timing ? *chart.timing : song.timing;
    h.Tempo = convertTiming(timing, losses);
    import.musicFile = song.music;
    import.offsetSeconds = timing.offset;

    import.chart.lines = convertNotes(chart, SideCountOf(playerKind), losses);
    SortSmReport(losses);
    result.import = import;
    return result;
}

} // namespace Voske
