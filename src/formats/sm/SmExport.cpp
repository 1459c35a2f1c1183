#include "formats/sm/SmExport.h"

#include "chart/model/NameTables.h"
#include "chart/model/StepCodes.h"
#include "chart/model/Tempo.h"
#include "chart/model/ChartSteps.h"
#include "base/FileWrite.h"
#include "base/LeadingNumber.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SmExport)
};
} // namespace

namespace {

constexpr int ModeManiac = 4;

// Any code of the line, spread over the rows or not, that steps on a panel.
bool hasSteps(const BarLine &line)
{
    const QStringView codes = line.codes();
    return std::any_of(codes.begin(), codes.end(), [](QChar c) { return StepCodeValue(c) != 0; });
}

// One measure: the fewest rows of 4, 8 or 16 that hold every step of the
// bar's sides; each row is four columns per side, left, down, up, right.
SmMeasure measureOf(const ChartSteps &steps, int bar, int sides)
{
    int step = 4; // rows of the sixteen a measure row stands for
    for (int side = 0; side < sides; ++side) {
        for (int row = 0; row < RowCount; ++row) {
            if (steps.code(bar, side, row) == 0)
                continue;
            if (row % 2 != 0)
                step = 1;
            else if (row % 4 != 0)
                step = std::min(step, 2);
        }
    }
    SmMeasure measure;
    measure.rowCount = RowCount / step;
    for (int row = 0; row < RowCount; row += step) {
        SmRow smRow;
        smRow.index = row / step;
        bool any = false;
        for (int side = 0; side < sides; ++side) {
            for (int panel = 0; panel < PanelCount; ++panel) {
                const bool on = steps.hasPanel(bar, side, row, panel);
                smRow.notes += on ? u'1' : u'0';
                any = any || on;
            }
        }
        if (any)
            measure.rows << smRow;
    }
    return measure;
}

void reportBars(const QSet<int> &bars, SmLossKind kind, QList<SmLoss> &losses)
{
    QList<int> sorted(bars.begin(), bars.end());
    std::sort(sorted.begin(), sorted.end());
    for (int bar : sorted) {
        SmLoss loss;
        loss.kind = kind;
        loss.bar = bar;
        losses << loss;
    }
}

// A message about one part names its file, when it has one.
QString aboutFile(const QString &file, const QString &text)
{
    return file.isEmpty() ? text : QStringLiteral("%1: %2").arg(file, text);
}

struct Converted
{
    SmChart chart;
    SmTiming timing;
    QList<SmLoss> losses;
};

// A chart of this editor as a StepMania chart: its style, its comment as
// the description, its level as the meter, its steps; the difficulty is
// chosen with the song's other charts.
Result<Converted> convert(const SmExportPart &part)
{
    const ChartHeader &h = part.chart.header;
    const double tempo = LeadingNumber(h.tempo);
    if (!(tempo > 0) || !std::isfinite(tempo))
        return Failed{aboutFile(part.file,
                                Texts::tr("テンポ「%1」が正の数ではないため、SM形式で書き出せません。")
                                    .arg(h.tempo))};
    if (!IsTempoInRange(tempo))
        return Failed{aboutFile(
            part.file, Texts::tr("テンポ「%1」が %2 BPM の範囲にないため、SM形式で書き出せません。")
                           .arg(h.tempo, TempoRangeText()))};
    const int playerKind = HasTwoSides(h.playerKind) ? h.playerKind : PlayerSingle;
    const int sides = SideCountOf(playerKind);

    Converted out;
    int lastBar = 0;
    QSet<int> battleBars, dropped2P;
    for (const BarLine &line : part.chart.lines) {
        const int side = line.side();
        const int bar = line.bar();
        if (side == NoSide || !IsChartBar(bar))
            continue;
        if (side >= sides) {
            if (hasSteps(line))
                dropped2P.insert(bar);
            continue;
        }
        lastBar = std::max(lastBar, bar);
        if (line.isBattle())
            battleBars.insert(bar);
    }
    reportBars(battleBars, SmLossKind::StepBattleBar, out.losses);
    reportBars(dropped2P, SmLossKind::SingleChart2P, out.losses);

    SmChart &chart = out.chart;
    chart.style = SmStyleOfPlayerKind(playerKind);
    chart.description = h.comment;
    chart.meter = QString::number(h.difficulty);
    chart.author = h.producerName;
    // Each bar's sides as the grid loads them (the first line of each), read
    // in one pass over the chart. A chart without bars still gets one empty
    // measure, as readers expect one.
    const ChartSteps steps(part.chart.lines);
    for (int bar = 1; bar <= std::max(lastBar, 1); ++bar)
        chart.measures << measureOf(steps, bar, sides);
    out.timing.offset = part.options.offsetSeconds;
    out.timing.bpms << SmBeatValue{0, tempo};
    return out;
}

int styleOrder(const QString &style)
{
    // StepMania's order of its dance styles.
    switch (SmStylePlayerKind(style)) {
    case PlayerSingle: return 0;
    case PlayerDouble: return 1;
    default: return 2;
    }
}

int difficultyOrder(const QString &difficulty)
{
    static const QStringList order{"Beginner", "Easy", "Medium", "Hard", "Challenge", "Edit"};
    return int(order.indexOf(difficulty));
}

// Difficulties as StepMania holds them: one chart of each per style, any
// number of edits told apart by their descriptions.
void chooseDifficulties(const QList<SmExportPart> &parts, QList<Converted> &charts)
{
    QList<qsizetype> order(parts.size());
    std::iota(order.begin(), order.end(), 0);
    // Who keeps a difficulty that two charts want: the harder mode (Maniac
    // over Another for Challenge), then the first given.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return (parts[a].chart.header.mode == ModeManiac) > (parts[b].chart.header.mode == ModeManiac);
    });
    QSet<QString> taken;
    QSet<QString> editNames;
    for (qsizetype i : order) {
        SmChart &chart = charts[i].chart;
        const int mode = parts[i].chart.header.mode;
        chart.difficulty = SmDifficultyOfMode(mode);
        if (chart.difficulty != QLatin1String("Edit")
            && !taken.contains(chart.style + u'/' + chart.difficulty)) {
            taken.insert(chart.style + u'/' + chart.difficulty);
            continue;
        }
        chart.difficulty = QStringLiteral("Edit");
        QString name = chart.description.trimmed();
        if (name.isEmpty())
            name = ModeName(mode).isEmpty() ? QStringLiteral("Edit") : ModeName(mode);
        QString unique = name;
        for (int n = 2; editNames.contains(chart.style + u'/' + unique); ++n)
            unique = QStringLiteral("%1 %2").arg(name).arg(n);
        editNames.insert(chart.style + u'/' + unique);
        chart.description = unique;
    }
}

} // namespace

QString SmDifficultyOfMode(int stepMode)
{
    switch (stepMode) {
    case 2: return QStringLiteral("Easy");      // Basic
    case 0: return QStringLiteral("Medium");    // Normal
    case 1: return QStringLiteral("Hard");      // Hard
    case 3:                                     // Another
    case 4: return QStringLiteral("Challenge"); // Maniac
    default: return QStringLiteral("Edit");
    }
}

Result<SmExport> ExportSmSong(const QList<SmExportPart> &parts, bool ssc)
{
    if (parts.isEmpty())
        return Failed{Texts::tr("書き出す譜面がありません")};
    const SmExportPart &first = parts.first();
    QString music = first.options.musicFile;
    for (const SmExportPart &part : parts) {
        const ChartHeader &h = part.chart.header;
        if (h.songTitle != first.chart.header.songTitle)
            return Failed{Texts::tr("「%1」と「%2」は曲名が違うため、一つの曲に書き出せません（「%3」と「%4」）")
                              .arg(first.file, part.file, first.chart.header.songTitle, h.songTitle)};
        const QString partMusic = part.options.musicFile;
        if (!partMusic.isEmpty() && !music.isEmpty() && partMusic != music)
            return Failed{Texts::tr("「%1」と「%2」は曲が違うため、一つの曲に書き出せません（「%3」と「%4」）")
                              .arg(first.file, part.file, music, partMusic)};
        if (music.isEmpty())
            music = partMusic;
    }

    QList<Converted> charts;
    for (const SmExportPart &part : parts) {
        Result<Converted> converted = convert(part);
        if (!converted)
            return Result<SmExport>::from(converted);
        charts << std::move(converted).value();
    }
    chooseDifficulties(parts, charts);

    SmSong song;
    const ChartHeader &h = first.chart.header;
    song.title = h.songTitle;
    song.artist = h.artist;
    song.credit = h.producerName;
    song.music = music;
    song.timing = charts.first().timing;
    const bool ownTimings = std::any_of(charts.begin(), charts.end(), [&](const Converted &c) {
        return c.timing != song.timing;
    });
    QList<qsizetype> order(charts.size());
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&](qsizetype i) {
        const SmChart &c = charts[i].chart;
        return std::tuple(styleOrder(c.style), difficultyOrder(c.difficulty), c.meter.toInt(), i);
    };
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return key(a) < key(b); });
    SmExport result;
    for (qsizetype i : order) {
        SmChart chart = charts[i].chart;
        if (ownTimings)
            chart.timing = charts[i].timing;
        else
            chart.author = song.credit; // an .sm file has one author, the song's
        song.charts << chart;
    }
    for (const Converted &c : std::as_const(charts)) {
        result.losses << c.losses;
        result.difficulties << c.chart.difficulty;
    }
    result.ssc = ssc || SmNeedsSsc(song);
    result.text = WriteSm(song, result.ssc);
    return result;
}

Result<SmExport> ExportSm(const Chart &chart, const SmExportOptions &options)
{
    return ExportSmSong({SmExportPart{QString(), chart, options}});
}

Result<SmExport> ExportSmFile(const QString &path, const Chart &chart,
                              const SmExportOptions &options)
{
    Result<SmExport> result = ExportSm(chart, options);
    if (!result)
        return result;
    if (const Result<void> written = ReplaceFile(path, result->text); !written)
        return Failed{WriteFailureMessage(written.reason())};
    return result;
}

} // namespace Voske
