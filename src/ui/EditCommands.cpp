/*
 * Undo commands that hold the whole chart as it was before and after an edit already made on the
 * document. Undo sets the chart from before, and redo sets the chart from after. Each subclass
 * only supplies the text that the undo stack shows for its kind of change.
 */
#include "EditCommands.h"

namespace Voske {

ChartEditCommand::ChartEditCommand(ChartDocument &document, const Chart &before,
                                   const QString &text)
    : QUndoCommand(text)
    , m_document(document)
    , m_before(before)
    , m_after(document.chart())
{
}

void ChartEditCommand::undo()
{
    m_document.setChart(m_before);
}

void ChartEditCommand::redo()
{
    // The first call, which comes from the push, leaves the document as it is; every later redo
    // sets the chart from after the edit.
    if (m_done) {
        m_done = false; // pushing it: the document already holds the result
        return;
    }
    m_document.setChart(m_after);
}

InputBarCommand::InputBarCommand(ChartDocument &d, const Chart &before)
    : ChartEditCommand(d, before, QStringLiteral("入力"))
{
}

DeleteBarCommand::DeleteBarCommand(ChartDocument &d, const Chart &before)
    : ChartEditCommand(d, before, QStringLiteral("削除"))
{
}

SlideBarsCommand::SlideBarsCommand(ChartDocument &d, const Chart &before)
    : ChartEditCommand(d, before, QStringLiteral("小節単位でずらす"))
{
}

CopyBarsCommand::CopyBarsCommand(ChartDocument &d, const Chart &before)
    : ChartEditCommand(d, before, QStringLiteral("小節単位でコピー"))
{
}

CompressCommand::CompressCommand(ChartDocument &d, const Chart &before)
    : ChartEditCommand(d, before, QStringLiteral("圧縮"))
{
}

ConvertToCoupleCommand::ConvertToCoupleCommand(ChartDocument &d, const Chart &before)
    : ChartEditCommand(d, before, QStringLiteral("SingleをCoupleに変換"))
{
}

ToggleStepCommand::ToggleStepCommand(ChartDocument &d, const Chart &before)
    : ChartEditCommand(d, before, QStringLiteral("ステップの切り替え"))
{
}

SongInfoCommand::SongInfoCommand(ChartDocument &d, const Chart &before)
    : ChartEditCommand(d, before, QStringLiteral("曲情報の設定"))
{
}

} // namespace Voske
