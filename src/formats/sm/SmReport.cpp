#include "formats/sm/SmReport.h"

#include <algorithm>
#include <cmath>

namespace Voske {

QString SmLossKindName(SmLossKind kind)
{
    switch (kind) {
    case SmLossKind::StepBattleBar: return QStringLiteral("ステップバトル");
    case SmLossKind::SingleChart2P: return QStringLiteral("シングルの2P側");
    case SmLossKind::TextNotInCodePage: return QStringLiteral("使えない文字");
    case SmLossKind::Offset: return QStringLiteral("オフセット");
    case SmLossKind::TempoChange: return QStringLiteral("テンポ変化");
    case SmLossKind::Stop: return QStringLiteral("停止");
    case SmLossKind::Delay: return QStringLiteral("ディレイ");
    case SmLossKind::Warp: return QStringLiteral("ワープ");
    case SmLossKind::FakeSegment: return QStringLiteral("フェイク区間");
    case SmLossKind::MovedToSixteenth: return QStringLiteral("16分への移動");
    case SmLossKind::HoldEnd: return QStringLiteral("ホールド・ロールの終点");
    case SmLossKind::Mine: return QStringLiteral("地雷");
    case SmLossKind::Lift: return QStringLiteral("リフト");
    case SmLossKind::Fake: return QStringLiteral("フェイク");
    case SmLossKind::Keysound: return QStringLiteral("キー音");
    case SmLossKind::OtherNote: return QStringLiteral("その他のノート");
    case SmLossKind::PastLastBar: return QStringLiteral("999小節より後");
    }
    return QString();
}

QString SmLossText(const SmLoss &loss)
{
    const QString bar = QString::number(loss.bar);
    const QString count = QString::number(loss.count);
    // Timing entries name their beat, and the bar it falls in when there is one.
    const QString where = loss.bar > 0
                              ? QStringLiteral("小節%1 (拍 %2)").arg(bar, loss.beat)
                              : QStringLiteral("拍 %1").arg(loss.beat);
    const auto notes = [&](const QString &what) {
        return QStringLiteral("小節%1: %2%3個は保持されません").arg(bar, what, count);
    };
    switch (loss.kind) {
    case SmLossKind::StepBattleBar:
        return QStringLiteral("小節%1: ステップバトルの小節を通常の小節として書き出しました").arg(bar);
    case SmLossKind::SingleChart2P:
        return QStringLiteral("小節%1: シングル譜面の2P側のステップは書き出していません").arg(bar);
    case SmLossKind::TextNotInCodePage:
        return QStringLiteral("%1: 譜面の文字コードにない%2文字を「?」にしました").arg(loss.detail, count);
    case SmLossKind::Offset:
        return QStringLiteral("オフセット %1秒は保持されません").arg(loss.detail);
    case SmLossKind::TempoChange:
        return QStringLiteral("%1: テンポ変化 %2 は保持されません").arg(where, loss.detail);
    case SmLossKind::Stop:
        return QStringLiteral("%1: 停止 %2秒は保持されません").arg(where, loss.detail);
    case SmLossKind::Delay:
        return QStringLiteral("%1: ディレイ %2秒は保持されません").arg(where, loss.detail);
    case SmLossKind::Warp:
        return QStringLiteral("%1: ワープ %2拍は保持されません").arg(where, loss.detail);
    case SmLossKind::FakeSegment:
        return QStringLiteral("%1: フェイク区間 %2拍は保持されません").arg(where, loss.detail);
    case SmLossKind::MovedToSixteenth:
        if (loss.extra == 0)
            return QStringLiteral("小節%1: 16分の位置にないステップ%2個を近い16分へ移しました").arg(bar, count);
        return QStringLiteral("小節%1: 16分の位置にないステップ%2個を近い16分へ移しました"
                              "（うち%3行は別の行と重なり、1行にまとめました）")
            .arg(bar, count, QString::number(loss.extra));
    case SmLossKind::HoldEnd:
        return QStringLiteral("小節%1: ホールド・ロールの終点%2個は保持されません（始点はステップになります）")
            .arg(bar, count);
    case SmLossKind::Mine: return notes(QStringLiteral("地雷"));
    case SmLossKind::Lift: return notes(QStringLiteral("リフト"));
    case SmLossKind::Fake: return notes(QStringLiteral("フェイク"));
    case SmLossKind::Keysound: return notes(QStringLiteral("キー音"));
    case SmLossKind::OtherNote:
        return QStringLiteral("小節%1: その他のノート%2個 (%3) は保持されません").arg(bar, count, loss.detail);
    case SmLossKind::PastLastBar:
        return QStringLiteral("999小節より後の%1小節（ノート%2個）は保持されません")
            .arg(QString::number(loss.extra), count);
    }
    return QString();
}

void SortSmReport(QList<SmLoss> &losses)
{
    std::stable_sort(losses.begin(), losses.end(), [](const SmLoss &a, const SmLoss &b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return a.bar < b.bar;
    });
}

QStringList SmReportLines(QList<SmLoss> losses)
{
    SortSmReport(losses);
    QStringList lines;
    for (const SmLoss &loss : losses)
        lines << SmLossText(loss);
    return lines;
}

QString SmPlainNumber(double value)
{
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
