#include "formats/sm/SmExport.h"

#include "formats/sm/SmFile.h"
#include "chart/model/StepCodes.h"
#include "chart/model/Tempo.h"
#include "chart/view/ChartSteps.h"
#include "base/LeadingNumber.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SmExport)
};
} // namespace

namespace {

// Normal and Basic are the easy charts, Hard and Another the middle ones,
// Maniac the hardest.
QString difficultyOfMode(int stepMode)
{
    switch (stepMode) {
    case 0:
    case 2: return QStringLiteral("Easy");
    case 1:
    case 3: return QStringLiteral("Medium");
    case 4: return QStringLiteral("Hard");
    default: return QStringLiteral("Edit");
    }
}

// Any code of the line, spread over the rows or not, that steps on a panel.
bool hasSteps(const BarLine &line)
{
    const QStringView codes = line.codes();
    return std::any_of(codes.begin(), codes.end(), [](QChar c) { return StepCodeValue(c) != 0; });
}

// One measure: the fewest rows of 4, 8 or 16 that hold every step of the
// bar's sides; each row is four columns per side, left, down, up, right.
QStringList measureRows(const ChartSteps &steps, int bar, int sides)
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
    QStringList rows;
    for (int row = 0; row < RowCount; row += step) {
        QString text;
        for (int side = 0; side < sides; ++side)
            for (int panel = 0; panel < PanelCount; ++panel)
                text += steps.hasPanel(bar, side, row, panel) ? u'1' : u'0';
        rows << text;
    }
    return rows;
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

} // namespace

QString SmEscape(const QString &text)
{
    QString oneLine = text;
    oneLine.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString out;
    for (QChar c : std::as_const(oneLine)) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
        // A '#' at the start of a line would open a new tag in readers that
        // forgive a missing ';'.
        if (c == u'\\' || c == u':' || c == u';' || c == u'#'
            || (c == u'/' && out.endsWith(u'/')))
            out += u'\\';
        out += c;
    }
    return out;
}

SmExportResult ExportSm(const Chart &chart, const SmExportOptions &options)
{
    SmExportResult result;
    const ChartHeader &h = chart.header;
    const double tempo = LeadingNumber(h.tempo);
    if (!(tempo > 0) || !std::isfinite(tempo)) {
        result.error = Texts::tr("テンポ「%1」が正の数ではないため、SM形式で書き出せません。")
                           .arg(h.tempo);
        return result;
    }
    if (!IsTempoInRange(tempo)) {
        result.error = Texts::tr("テンポ「%1」が %2 BPM の範囲にないため、SM形式で書き出せません。")
                           .arg(h.tempo, TempoRangeText());
        return result;
    }
    const int playerKind = HasTwoSides(h.playerKind) ? h.playerKind : PlayerSingle;
    const int sides = SideCountOf(playerKind);

    int lastBar = 0;
    QSet<int> battleBars, dropped2P;
    for (const BarLine &line : chart.lines) {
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
    reportBars(battleBars, SmLossKind::StepBattleBar, result.losses);
    reportBars(dropped2P, SmLossKind::SingleChart2P, result.losses);

    const QString style = SmStyleOfPlayerKind(playerKind);
    QStringList out;
    out << QStringLiteral("#TITLE:%1;").arg(SmEscape(h.songTitle))
        << QStringLiteral("#ARTIST:%1;").arg(SmEscape(h.artist))
        << QStringLiteral("#CREDIT:%1;").arg(SmEscape(h.producerName))
        << QStringLiteral("#MUSIC:%1;").arg(SmEscape(options.musicFile))
        << QStringLiteral("#OFFSET:%1;").arg(options.offsetSeconds, 0, 'f', 3)
        << QStringLiteral("#BPMS:0.000=%1;").arg(tempo, 0, 'f', 3)
        << QStringLiteral("#STOPS:;")
        << QString()
        << QStringLiteral("//---------------%1 - ----------------").arg(style)
        << QStringLiteral("#NOTES:")
        << QStringLiteral("     %1:").arg(style)
        << QStringLiteral("     %1:").arg(SmEscape(h.comment))
        << QStringLiteral("     %1:").arg(difficultyOfMode(h.mode))
        << QStringLiteral("     %1:").arg(h.difficulty)
        << QStringLiteral("     0.000,0.000,0.000,0.000,0.000:");
    // Each bar's sides as the grid loads them (the first line of each), read
    // in one pass over the chart.
    const ChartSteps steps(chart.lines);
    // A chart without bars still gets one empty measure, as readers expect one.
    for (int bar = 1; bar <= std::max(lastBar, 1); ++bar) {
        if (bar > 1)
            out << QStringLiteral(",");
        out << measureRows(steps, bar, sides);
    }
    out << QStringLiteral(";");
    result.text = (out.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
    return result;
}

FileWriteResult WriteSmText(const QString &path, const QByteArray &text)
{
    return ReplaceFile(path, text);
}

SmExportResult ExportSmFile(const QString &path, const Chart &chart,
                            const SmExportOptions &options)
{
    SmExportResult result = ExportSm(chart, options);
    if (result.error.isEmpty() && !WriteSmText(path, result.text)) {
        result.error = Texts::tr("ファイル書き込みに失敗しました");
        result.text.clear();
    }
    return result;
}

} // namespace Voske
