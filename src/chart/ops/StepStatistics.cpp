#include "chart/ops/StepStatistics.h"

#include "chart/model/ChartDocument.h"
#include "base/Platform.h"
#include "chart/model/NameTables.h"

#include <QCoreApplication>
#include <QHash>

#include <cmath>
#include <limits>
#include <vector>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::StepStatistics)
};
} // namespace

namespace {

bool isBeatRow(int row) { return row % 4 == 0; }

// Adds the rows in which either line holds a code other than "0" (a
// character that is no digit counts too); `b` may be null.
void countRows(const BarLine &a, const BarLine *b, qint64 &standard, qint64 &little)
{
    for (int row = 0; row < RowCount; ++row) {
        if (a.rowCode(row) != u'0' || (b && b->rowCode(row) != u'0')) {
            ++standard;
            if (isBeatRow(row))
                ++little;
        }
    }
}

qint32 clampCount(qint64 n)
{
    return n > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max() : qint32(n);
}

// Where a Double line looks for its other half: the lines of one side mark
// and bar number, in list order, the next candidate first.
struct PartnerQueue
{
    std::vector<int> lines;
    size_t next = 0;
};

qint64 partnerKey(int side, qint32 bar)
{
    return (qint64(side) << 32) | quint32(bar);
}

} // namespace

StepCounts CountSteps(const BarLines &lines, qint32 stepPlayer, ProgressSink &progress)
{
    const int n = int(lines.size());
    if (n == 0)
        return {};
    qint64 standard[2] = {0, 0};
    qint64 little[2] = {0, 0};
    progress.begin(Texts::tr("計測中"), n);

    if (stepPlayer != PlayerDouble) {
        for (int i = 0; i < n; ++i) {
            // A line without a side mark counts for 1P.
            const int side = lines[i].side() == Side2P ? Side2P : Side1P;
            countRows(lines[i], nullptr, standard[side], little[side]);
            progress.setValue(i);
        }
    } else {
        // Each line pairs with the first unused line of the other side and
        // the same bar; a queue per side and bar finds it without rescanning.
        QHash<qint64, PartnerQueue> queues;
        for (int i = 0; i < n; ++i) {
            const BarLine &line = lines[i];
            if (line.side() != NoSide)
                queues[partnerKey(line.side(), line.bar())].lines.push_back(i);
        }
        std::vector<bool> used(size_t(n), false);
        for (int i = 0; i < n; ++i) {
            if (!used[size_t(i)]) {
                const BarLine &line = lines[i];
                const int otherSide = line.side() == Side2P ? Side1P : Side2P;
                int partner = -1;
                const auto it = queues.find(partnerKey(otherSide, line.bar()));
                if (it != queues.end()) {
                    PartnerQueue &q = *it;
                    while (q.next < q.lines.size() && used[size_t(q.lines[q.next])])
                        ++q.next;
                    if (q.next < q.lines.size())
                        partner = q.lines[q.next];
                }
                used[size_t(i)] = true;
                const BarLine *other = nullptr;
                if (partner >= 0) {
                    used[size_t(partner)] = true;
                    other = &lines[partner];
                }
                countRows(line, other, standard[0], little[0]);
            }
            progress.setValue(i);
        }
    }
    // The pointer comes back before the counts are shown; the status stays
    // until the caller clears it.
    progress.end();
    progress.setStatus(Texts::tr("計測完了"));

    StepCounts counts;
    counts.MaxCombo1P = clampCount(standard[0]);
    counts.MaxCombo1PLittle = clampCount(little[0]);
    counts.MaxCombo2P = clampCount(standard[1]);
    counts.MaxCombo2PLittle = clampCount(little[1]);
    return counts;
}

namespace {

// 300 x the sum over i = 1..n of (1 + (i div 4)^2), in closed form: steps
// 4k to 4k + 3 share the value k^2, the last group may be short.
__int128 totalScore(qint32 count)
{
    if (count <= 0)
        return 0;
    const __int128 n = count;
    const __int128 q = n / 4;
    const __int128 r = n % 4;
    auto sumOfSquares = [](__int128 k) { return k * (k + 1) * (2 * k + 1) / 6; };
    __int128 sum = n;
    if (q >= 1)
        sum += 4 * sumOfSquares(q - 1) + (r + 1) * q * q;
    return 300 * sum;
}

QString decimal(__int128 value)
{
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    } while (value > 0);
    return digits;
}

} // namespace

QString FormatScore(qint32 count)
{
    const __int128 total = totalScore(count);
    QString digits = total == 0 ? QString() : decimal(total);
    const int width = std::max(20, int(digits.size()));
    digits = digits.rightJustified(width, u' ');

    // Right to left, a separator position in front of every third digit:
    // "," between two digits, a blank where the number has not begun yet.
    QString result;
    for (int j = 0; j < width; ++j) {
        const QChar c = digits[width - 1 - j];
        result.prepend(c);
        if (j % 3 == 2 && j != width - 1) {
            const QChar left = digits[width - 2 - j];
            result.prepend(left != u' ' && c != u' ' ? u',' : u' ');
        }
    }
    return result;
}

QString ComboLine(int player, qint32 count)
{
    return QStringLiteral("%1P : %2Combo/Score %3").arg(player).arg(count).arg(FormatScore(count));
}

StatisticsTexts MakeStatisticsTexts(const ChartHeader &header, const StepCounts &counts)
{
    StatisticsTexts t;
    t.player = QStringLiteral("Player : ") + PlayerKindName(header.playerKind);
    t.mode = QStringLiteral("Mode : ") + ModeName(header.mode);
    t.level = QStringLiteral("Level : ") + DifficultyName(header.difficulty);
    t.standard1P = ComboLine(1, counts.MaxCombo1P);
    t.standard2P = ComboLine(2, counts.MaxCombo2P);
    t.little1P = ComboLine(1, counts.MaxCombo1PLittle);
    t.little2P = ComboLine(2, counts.MaxCombo2PLittle);
    t.tempo = QStringLiteral("Tempo : ") + header.tempo + QStringLiteral(" bpm");
    t.show2P = header.playerKind == PlayerCouple;
    return t;
}

QStringList StatisticsReport(const ChartHeader &header, const StepCounts &counts)
{
    // Each count line carries the label the window shows beside its group,
    // so the standard and the Little lines of a side can be told apart.
    const QString standard = Texts::tr("通常 ");
    const QString little = QStringLiteral("Little ");
    const StatisticsTexts t = MakeStatisticsTexts(header, counts);
    QStringList report{t.player, t.mode, t.level, standard + t.standard1P};
    if (t.show2P)
        report << standard + t.standard2P;
    report << little + t.little1P;
    if (t.show2P)
        report << little + t.little2P;
    return report;
}

} // namespace Voske
