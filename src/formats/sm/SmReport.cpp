#include "formats/sm/SmReport.h"

#include "chart/model/NameTables.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace Voske {

namespace {

// A count as people read it: 1,204.
QString grouped(qint64 number)
{
    QString digits = QString::number(std::abs(number));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return number < 0 ? QStringLiteral("-") + digits : digits;
}

// Up to `most` distinct details, in the order they came, "ほか" after them
// when there were more.
QString someDetails(const QList<SmLoss> &entries, int most = 3, bool split = true)
{
    QStringList seen;
    bool more = false;
    for (const SmLoss &loss : entries) {
        const QStringList parts = split ? loss.detail.split(u' ', Qt::SkipEmptyParts)
                                        : QStringList{loss.detail};
        for (const QString &part : parts) {
            if (seen.contains(part))
                continue;
            if (seen.size() == most) {
                more = true;
                continue;
            }
            seen << part;
        }
    }
    return seen.join(QStringLiteral(", ")) + (more ? QStringLiteral(" ほか") : QString());
}

// The sentence for every entry of one kind.
QString sentence(SmLossKind kind, const QList<SmLoss> &entries, const QString &bars)
{
    qint64 sum = 0;
    qint64 extra = 0;
    for (const SmLoss &loss : entries) {
        sum += loss.count;
        extra += loss.extra;
    }
    const QString count = grouped(sum);
    const QString entryCount = grouped(entries.size());
    const QString where = bars.isEmpty() ? QString() : QStringLiteral("（小節 %1）").arg(bars);
    const SmLoss &first = entries.first();
    const auto notKept = [&](const QString &what, const QString &n) {
        return QStringLiteral("%1 %2個%3は保持されません").arg(what, n, where);
    };
    switch (kind) {
    case SmLossKind::StepBattleBar:
        return QStringLiteral("ステップバトルの小節 %1小節%2は通常の小節として書き出しました")
            .arg(entryCount, where);
    case SmLossKind::SingleChart2P:
        return QStringLiteral("シングル譜面の2P側のステップ %1小節%2は書き出していません")
            .arg(entryCount, where);
    case SmLossKind::TextNotInCodePage: {
        QStringList fields;
        for (const SmLoss &loss : entries)
            fields << QStringLiteral("%1 %2文字").arg(loss.detail, grouped(loss.count));
        return QStringLiteral("譜面の文字コードにない文字を「?」にしました: %1")
            .arg(fields.join(QStringLiteral("、")));
    }
    case SmLossKind::Transliterated: {
        QStringList fields;
        for (const SmLoss &loss : entries)
            fields << loss.detail;
        return QStringLiteral("譜面の文字コードにない文字があるため、%1を使いました")
            .arg(fields.join(QStringLiteral("、")));
    }
    case SmLossKind::Subtitle:
        return QStringLiteral("副題「%1」は保持されません").arg(first.detail);
    case SmLossKind::DifficultyName:
        return QStringLiteral("難易度名「%1」は保持されません（モード %2 にしました）")
            .arg(first.detail, ModeName(first.extra));
    case SmLossKind::MeterClamped:
        return QStringLiteral("レベル %1 はこの譜面形式にないため %2 にしました")
            .arg(first.detail, QString::number(first.count));
    case SmLossKind::Music:
        return first.detail;
    case SmLossKind::Offset:
        return QStringLiteral("オフセット %1秒は保持されません").arg(first.detail);
    case SmLossKind::UnreadableTiming:
        return QStringLiteral("読めないタイミングの値 %1個は使いません: %2")
            .arg(entryCount, someDetails(entries, 2, false));
    case SmLossKind::BadTempo:
        return QStringLiteral("テンポとして使えない値 %1個%2は使いません: %3")
            .arg(entryCount, where, someDetails(entries));
    case SmLossKind::TempoOrder:
        return QStringLiteral("#BPMS が拍の順に並んでいないため、拍の順に読みました");
    case SmLossKind::TempoChange: return notKept(QStringLiteral("テンポ変化"), entryCount);
    case SmLossKind::Stop: return notKept(QStringLiteral("停止"), entryCount);
    case SmLossKind::Delay: return notKept(QStringLiteral("ディレイ"), entryCount);
    case SmLossKind::Warp: return notKept(QStringLiteral("ワープ"), entryCount);
    case SmLossKind::FakeSegment: return notKept(QStringLiteral("フェイク区間"), entryCount);
    case SmLossKind::RowWidth:
        if (extra == 0)
            return QStringLiteral("列数の違う行 %1個%2は、ある列だけを読みました").arg(count, where);
        return QStringLiteral("列数の違う行 %1個%2は、ある列だけを読みました"
                              "（余る列のノート%3個は保持されません）")
            .arg(count, where, grouped(extra));
    case SmLossKind::StepInWarp:
        return QStringLiteral("ワープ・フェイク区間の中のステップ %1個%2は判定されないため除きました")
            .arg(count, where);
    case SmLossKind::MovedToSixteenth:
        if (extra == 0)
            return QStringLiteral("16分の位置にないステップ %1個%2を近い16分へ移しました").arg(count, where);
        return QStringLiteral("16分の位置にないステップ %1個%2を近い16分へ移しました"
                              "（うち%3行は別の行と重なり、1行にまとめました）")
            .arg(count, where, grouped(extra));
    case SmLossKind::HoldEnd:
        return QStringLiteral("ホールド・ロールの終点 %1個%2は保持されません（始点はステップになります）")
            .arg(count, where);
    case SmLossKind::HoldWithoutEnd:
        return QStringLiteral("終点のないホールド・ロール %1個%2は、StepMania と同じくノートにしません")
            .arg(count, where);
    case SmLossKind::Mine: return notKept(QStringLiteral("地雷"), count);
    case SmLossKind::Lift: return notKept(QStringLiteral("リフト"), count);
    case SmLossKind::Fake: return notKept(QStringLiteral("フェイク"), count);
    case SmLossKind::Keysound: return notKept(QStringLiteral("キー音"), count);
    case SmLossKind::NoteAttribute:
        return notKept(QStringLiteral("ノートの属性"), count) + QStringLiteral(": ")
               + someDetails(entries);
    case SmLossKind::OtherNote:
        return notKept(QStringLiteral("その他のノート"), count) + QStringLiteral(": ")
               + someDetails(entries, 8);
    case SmLossKind::PastLastBar:
        return QStringLiteral("999小節より後の%1小節（ノート%2個）は保持されません")
            .arg(grouped(extra), count);
    }
    return QString();
}

} // namespace

QString SmLossKindName(SmLossKind kind)
{
    switch (kind) {
    case SmLossKind::StepBattleBar: return QStringLiteral("ステップバトル");
    case SmLossKind::SingleChart2P: return QStringLiteral("シングルの2P側");
    case SmLossKind::TextNotInCodePage: return QStringLiteral("使えない文字");
    case SmLossKind::Transliterated: return QStringLiteral("読みの表記");
    case SmLossKind::Subtitle: return QStringLiteral("副題");
    case SmLossKind::DifficultyName: return QStringLiteral("難易度名");
    case SmLossKind::MeterClamped: return QStringLiteral("レベル");
    case SmLossKind::Music: return QStringLiteral("曲");
    case SmLossKind::Offset: return QStringLiteral("オフセット");
    case SmLossKind::UnreadableTiming: return QStringLiteral("読めない値");
    case SmLossKind::BadTempo: return QStringLiteral("使えないテンポ");
    case SmLossKind::TempoOrder: return QStringLiteral("テンポの順序");
    case SmLossKind::TempoChange: return QStringLiteral("テンポ変化");
    case SmLossKind::Stop: return QStringLiteral("停止");
    case SmLossKind::Delay: return QStringLiteral("ディレイ");
    case SmLossKind::Warp: return QStringLiteral("ワープ");
    case SmLossKind::FakeSegment: return QStringLiteral("フェイク区間");
    case SmLossKind::RowWidth: return QStringLiteral("列数の違う行");
    case SmLossKind::StepInWarp: return QStringLiteral("判定されないステップ");
    case SmLossKind::MovedToSixteenth: return QStringLiteral("16分への移動");
    case SmLossKind::HoldEnd: return QStringLiteral("ホールド・ロールの終点");
    case SmLossKind::HoldWithoutEnd: return QStringLiteral("終点のないホールド");
    case SmLossKind::Mine: return QStringLiteral("地雷");
    case SmLossKind::Lift: return QStringLiteral("リフト");
    case SmLossKind::Fake: return QStringLiteral("フェイク");
    case SmLossKind::Keysound: return QStringLiteral("キー音");
    case SmLossKind::NoteAttribute: return QStringLiteral("ノートの属性");
    case SmLossKind::OtherNote: return QStringLiteral("その他のノート");
    case SmLossKind::PastLastBar: return QStringLiteral("999小節より後");
    }
    return QString();
}

QString SmBarRanges(QList<int> bars, int ranges)
{
    std::sort(bars.begin(), bars.end());
    bars.erase(std::unique(bars.begin(), bars.end()), bars.end());
    QStringList parts;
    for (qsizetype i = 0; i < bars.size();) {
        qsizetype j = i;
        while (j + 1 < bars.size() && bars[j + 1] == bars[j] + 1)
            ++j;
        if (parts.size() == ranges) {
            parts << QStringLiteral("…");
            break;
        }
        parts << (j == i ? QString::number(bars[i])
                         : QStringLiteral("%1–%2").arg(bars[i]).arg(bars[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

void SortSmReport(QList<SmLoss> &losses)
{
    std::stable_sort(losses.begin(), losses.end(), [](const SmLoss &a, const SmLoss &b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return a.bar < b.bar;
    });
}

QList<SmReportLine> SmReportSummary(QList<SmLoss> losses)
{
    SortSmReport(losses);
    QList<SmReportLine> lines;
    for (qsizetype i = 0; i < losses.size();) {
        qsizetype j = i;
        QList<int> bars;
        while (j < losses.size() && losses[j].kind == losses[i].kind) {
            if (losses[j].bar > 0)
                bars << losses[j].bar;
            ++j;
        }
        const SmLossKind kind = losses[i].kind;
        // Past bar 999 the report counts measures, not bars to go to.
        const QString ranges = kind == SmLossKind::PastLastBar ? QString() : SmBarRanges(bars);
        lines << SmReportLine{kind, ranges, sentence(kind, losses.mid(i, j - i), ranges)};
        i = j;
    }
    return lines;
}

QStringList SmReportLines(QList<SmLoss> losses)
{
    QStringList lines;
    for (const SmReportLine &line : SmReportSummary(std::move(losses)))
        lines << line.text;
    return lines;
}

QString SmPlainNumber(double value)
{
    // Beyond what a chart uses, the exponent form keeps the text short.
    if (!std::isfinite(value) || std::abs(value) >= 1e9)
        return QString::number(value, 'g', 6);
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace Voske
