/*
 * Turns the SmLoss entries gathered while converting a chart into the report's lines.
 * SmReportSummary sorts the entries by kind and then by bar. It takes each run of one kind,
 * reduces that run's bars to ranges with SmBarRanges, and passes the run to sentence. sentence
 * totals the run's counts and extras and chooses the wording for that kind. SmLossKindName gives
 * the short label a kind shows in the report window, and SmPlainNumber writes numbers the way the
 * report and the tempo field do. The functions share no state, and every text goes through Texts
 * for translation.
 */
#include "formats/sm/SmReport.h"

#include "chart/model/NameTables.h"

#include <QCoreApplication>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::SmReport)
};
} // namespace

namespace {

// A count as people read it: 1,204.
QString grouped(qint64 number)
{
    // Commas are put into the magnitude's digits and the sign is put back in front afterwards.
    // Inserting from the right keeps the places still to visit valid: 1234567 gets a comma at 4
    // ("1234,567") and then at 1 ("1,234,567").
    QString digits = QString::number(std::abs(number));
    // The loop stops above 0, so "123" (first place 0) gets no comma at its front.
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
        // Splitting on blanks counts each note character of an entry such as "M L" on its own, so
        // the same character from many entries is listed once; split false keeps each detail
        // whole.
        const QStringList parts = split ? loss.detail.split(u' ', Qt::SkipEmptyParts)
                                        : QStringList{loss.detail};
        for (const QString &part : parts) {
            if (seen.contains(part))
                continue;
            // Once `most` parts are kept, a further new part only sets `more`, and a repeat of a
            // kept part sets nothing. With most 3, "a b", "a c", "d" gives "a, b, c" and the
            // suffix.
            if (seen.size() == most) {
                more = true;
                continue;
            }
            seen << part;
        }
    }
    return seen.join(QStringLiteral(", ")) + (more ? Texts::tr(" ほか") : QString());
}

// The sentence for every entry of one kind.
QString sentence(SmLossKind kind, const QList<SmLoss> &entries, const QString &bars)
{
    // count (the sum) serves kinds whose entries stand for many notes or rows; entryCount serves
    // kinds where each entry is one item, such as a bar or a timing value.
    qint64 sum = 0;
    qint64 extra = 0;
    for (const SmLoss &loss : entries) {
        sum += loss.count;
        extra += loss.extra;
    }
    const QString count = grouped(sum);
    const QString entryCount = grouped(entries.size());
    // With no bars, `where` is empty and the sentence simply drops its bar part.
    const QString where = bars.isEmpty() ? QString() : Texts::tr("（小節 %1）").arg(bars);
    // A run always holds at least one entry. Kinds that concern the whole chart (Subtitle,
    // DifficultyName, MeterClamped, Music, Offset) read only this first entry.
    const SmLoss &first = entries.first();
    const auto notKept = [&](const QString &what, const QString &n) {
        return Texts::tr("%1 %2個%3は保持されません").arg(what, n, where);
    };
    switch (kind) {
    case SmLossKind::StepBattleBar:
        return Texts::tr("ステップバトルの小節 %1小節%2は通常の小節として書き出しました")
            .arg(entryCount, where);
    case SmLossKind::SingleChart2P:
        return Texts::tr("シングル譜面の2P側のステップ %1小節%2は書き出していません")
            .arg(entryCount, where);
    case SmLossKind::TextNotInCodePage: {
        QStringList fields;
        for (const SmLoss &loss : entries)
            fields << Texts::tr("%1 %2文字").arg(loss.detail, grouped(loss.count));
        return Texts::tr("譜面の文字コードにない文字を「?」にしました: %1")
            .arg(fields.join(Texts::tr("、")));
    }
    case SmLossKind::Transliterated: {
        QStringList fields;
        for (const SmLoss &loss : entries)
            fields << loss.detail;
        return Texts::tr("譜面の文字コードにない文字があるため、%1を使いました")
            .arg(fields.join(Texts::tr("、")));
    }
    case SmLossKind::Subtitle:
        return Texts::tr("副題「%1」は保持されません").arg(first.detail);
    case SmLossKind::DifficultyName:
        // For DifficultyName, extra is read as the mode index that ModeName names.
        return Texts::tr("難易度名「%1」は保持されません（モード %2 にしました）")
            .arg(first.detail, ModeName(first.extra));
    case SmLossKind::MeterClamped:
        // detail is the level as it was written, and count is the level that was used.
        return Texts::tr("レベル %1 はこの譜面形式にないため %2 にしました")
            .arg(first.detail, QString::number(first.count));
    case SmLossKind::Music:
        // For Music the detail already is the whole sentence.
        return first.detail;
    case SmLossKind::Offset:
        return Texts::tr("オフセット %1秒は保持されません").arg(first.detail);
    case SmLossKind::UnreadableTiming:
        // At most two values are shown, each kept whole, since split is false.
        return Texts::tr("読めないタイミングの値 %1個は使いません: %2")
            .arg(entryCount, someDetails(entries, 2, false));
    case SmLossKind::BadTempo:
        return Texts::tr("テンポとして使えない値 %1個%2は使いません: %3")
            .arg(entryCount, where, someDetails(entries));
    case SmLossKind::TempoOrder:
        return Texts::tr("#BPMS が拍の順に並んでいないため、拍の順に読みました");
    case SmLossKind::TempoChange: return notKept(Texts::tr("テンポ変化"), entryCount);
    case SmLossKind::Stop: return notKept(Texts::tr("停止"), entryCount);
    case SmLossKind::Delay: return notKept(Texts::tr("ディレイ"), entryCount);
    case SmLossKind::Warp: return notKept(Texts::tr("ワープ"), entryCount);
    case SmLossKind::FakeSegment: return notKept(Texts::tr("フェイク区間"), entryCount);
    case SmLossKind::RowWidth:
        // The clause about notes in surplus columns is added only when some were lost.
        if (extra == 0)
            return Texts::tr("列数の違う行 %1個%2は、ある列だけを読みました").arg(count, where);
        return Texts::tr("列数の違う行 %1個%2は、ある列だけを読みました"
                              "（余る列のノート%3個は保持されません）")
            .arg(count, where, grouped(extra));
    case SmLossKind::StepInWarp:
        return Texts::tr("ワープ・フェイク区間の中のステップ %1個%2は判定されないため除きました")
            .arg(count, where);
    case SmLossKind::MovedToSixteenth:
        if (extra == 0)
            return Texts::tr("16分の位置にないステップ %1個%2を近い16分へ移しました").arg(count, where);
        return Texts::tr("16分の位置にないステップ %1個%2を近い16分へ移しました"
                              "（うち%3行は別の行と重なり、1行にまとめました）")
            .arg(count, where, grouped(extra));
    case SmLossKind::HoldEnd:
        return Texts::tr("ホールド・ロールの終点 %1個%2は保持されません（始点はステップになります）")
            .arg(count, where);
    case SmLossKind::HoldWithoutEnd:
        return Texts::tr("終点のないホールド・ロール %1個%2は、StepMania と同じくノートにしません")
            .arg(count, where);
    case SmLossKind::Mine: return notKept(Texts::tr("地雷"), count);
    case SmLossKind::Lift: return notKept(Texts::tr("リフト"), count);
    case SmLossKind::Fake: return notKept(Texts::tr("フェイク"), count);
    case SmLossKind::Keysound: return notKept(Texts::tr("キー音"), count);
    case SmLossKind::NoteAttribute:
        return notKept(Texts::tr("ノートの属性"), count) + QStringLiteral(": ")
               + someDetails(entries);
    case SmLossKind::OtherNote:
        return notKept(Texts::tr("その他のノート"), count) + QStringLiteral(": ")
               + someDetails(entries, 8);
    case SmLossKind::PastLastBar:
        // The bar range is left out for this kind because the summary passes no bars; extra sums
        // the measures and count sums the notes.
        return Texts::tr("999小節より後の%1小節（ノート%2個）は保持されません")
            .arg(grouped(extra), count);
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

} // namespace

QString SmLossKindName(SmLossKind kind)
{
    switch (kind) {
    case SmLossKind::StepBattleBar: return Texts::tr("ステップバトル");
    case SmLossKind::SingleChart2P: return Texts::tr("シングルの2P側");
    case SmLossKind::TextNotInCodePage: return Texts::tr("使えない文字");
    case SmLossKind::Transliterated: return Texts::tr("読みの表記");
    case SmLossKind::Subtitle: return Texts::tr("副題");
    case SmLossKind::DifficultyName: return Texts::tr("難易度名");
    case SmLossKind::MeterClamped: return Texts::tr("レベル");
    case SmLossKind::Music: return Texts::tr("曲");
    case SmLossKind::Offset: return Texts::tr("オフセット");
    case SmLossKind::UnreadableTiming: return Texts::tr("読めない値");
    case SmLossKind::BadTempo: return Texts::tr("使えないテンポ");
    case SmLossKind::TempoOrder: return Texts::tr("テンポの順序");
    case SmLossKind::TempoChange: return Texts::tr("テンポ変化");
    case SmLossKind::Stop: return Texts::tr("停止");
    case SmLossKind::Delay: return Texts::tr("ディレイ");
    case SmLossKind::Warp: return Texts::tr("ワープ");
    case SmLossKind::FakeSegment: return Texts::tr("フェイク区間");
    case SmLossKind::RowWidth: return Texts::tr("列数の違う行");
    case SmLossKind::StepInWarp: return Texts::tr("判定されないステップ");
    case SmLossKind::MovedToSixteenth: return Texts::tr("16分への移動");
    case SmLossKind::HoldEnd: return Texts::tr("ホールド・ロールの終点");
    case SmLossKind::HoldWithoutEnd: return Texts::tr("終点のないホールド");
    case SmLossKind::Mine: return Texts::tr("地雷");
    case SmLossKind::Lift: return Texts::tr("リフト");
    case SmLossKind::Fake: return Texts::tr("フェイク");
    case SmLossKind::Keysound: return Texts::tr("キー音");
    case SmLossKind::NoteAttribute: return Texts::tr("ノートの属性");
    case SmLossKind::OtherNote: return Texts::tr("その他のノート");
    case SmLossKind::PastLastBar: return Texts::tr("999小節より後");
    }
    return QString();
}

QString SmBarRanges(QList<int> bars, int ranges)
{
    // Sorting and removing duplicates first lets runs be found from neighbours alone: {9, 3, 5, 4,
    // 4} becomes {3, 4, 5, 9} and is written "3–5, 9". An empty list gives an empty text.
    std::sort(bars.begin(), bars.end());
    bars.erase(std::unique(bars.begin(), bars.end()), bars.end());
    QStringList parts;
    for (qsizetype i = 0; i < bars.size();) {
        qsizetype j = i;
        while (j + 1 < bars.size() && bars[j + 1] == bars[j] + 1)
            ++j;
        // The check comes before a run is written, so `ranges` runs appear and the next run
        // becomes "…" instead.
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
    // Kinds compare in the enumeration's order. The sort is stable, so entries of one kind and bar
    // keep the order they were added in, which is the order the character-code fields are listed.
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
            // Bar 0 means the whole chart, so it is kept out of the ranges.
            if (losses[j].bar > 0)
                bars << losses[j].bar;
            ++j;
        }
        const SmLossKind kind = losses[i].kind;
        // Past bar 999 the report counts measures, not bars to go to.
        const QString ranges = kind == SmLossKind::PastLastBar ? QString() : SmBarRanges(bars);
        // The run from i up to j, one kind only, is handed to sentence.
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
    // Three decimals, then trailing zeros and the point are trimmed: "181.700" becomes "181.7" and
    // "210.000" becomes "210". A value such as -0.0004 gives "-0.000", then "-0", which the next
    // step turns into "0".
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
