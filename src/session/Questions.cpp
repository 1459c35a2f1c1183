/*
 * Asks the user, through Prompt, the questions that come before saving, sliding and starting the
 * simulator, and reports failures in message boxes. Each function fills a MessageRequest, reads
 * the Answer and returns a plain value; none of them changes the chart. AskAndViewInSimulator
 * chains the save question, the caller's save and file-name callbacks, the launch and ReportLaunch
 * in that order.
 */
#include "session/Questions.h"

#include <QCoreApplication>

#include "base/FileWrite.h"
#include "formats/juv/ChartFile.h"
#include "chart/ops/SlideBars.h"

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    // Gives this file a tr() whose translation context is the name given here, so its texts are
    // looked up under that context.
    Q_DECLARE_TR_FUNCTIONS(Voske::Questions)
};
} // namespace

std::optional<bool> AskMsdStyle(Prompt &prompt, const Chart &chart)
{
    MessageRequest question;
    question.text = Texts::tr("MSD-Styleで保存しますか？");
    question.buttons = Buttons::YesNoCancel;
    question.icon = Icon::Information;
    question.defaultButton = 1;
    const Answer answer = prompt.message(question);
    // Any answer but Yes or No, such as Cancel or closing the box, cancels.
    if (answer != Answer::Yes && answer != Answer::No)
        return std::nullopt;
    const bool msdStyle = answer == Answer::Yes;

    // The second question is asked only for the first style and only when the chart has rows that
    // style cannot hold; declining it cancels the whole save instead of falling back to the plain
    // style.
    if (msdStyle && ChartHasRowsMsdCannotHold(chart)) {
        MessageRequest loss;
        loss.text = Texts::tr("MSD-Styleでは3つ以上のパネルを同時に踏むステップを保存できません。"
                                   "該当する行は空になります。保存しますか？");
        loss.buttons = Buttons::YesNo;
        loss.icon = Icon::Exclamation;
        loss.defaultButton = 1;
        if (prompt.message(loss) != Answer::Yes)
            return std::nullopt;
    }
    return msdStyle;
}

bool AskToWriteLostCharacters(Prompt &prompt, const Chart &chart)
{
    const QString lost = CharactersLostInChartFile(chart);
    if (lost.isEmpty())
        return true;
    QStringList each;
    // Splits the lost text into whole characters: a high surrogate with a unit after it is kept
    // with that unit, so a character outside the basic plane is listed once; a trailing lone high
    // surrogate is listed alone.
    for (qsizetype i = 0; i < lost.size(); ++i) {
        const bool pair = lost[i].isHighSurrogate() && i + 1 < lost.size();
        each << lost.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    MessageRequest question;
    question.text = Texts::tr("次の文字はファイルに保存できないため「?」になります。\r\n%1\r\n"
                                   "保存しますか？")
                        .arg(each.join(u' '));
    question.buttons = Buttons::YesNo;
    question.icon = Icon::Exclamation;
    question.defaultButton = 1;
    return prompt.message(question) == Answer::Yes;
}

void ReportWriteFailure(Prompt &prompt, const QString &reason)
{
    MessageRequest request;
    request.text = WriteFailureMessage(reason);
    request.buttons = Buttons::Ok;
    request.icon = Icon::Exclamation;
    prompt.message(request);
}

std::optional<qint16> AskSlideAmount(Prompt &prompt)
{
    // The text typed in the input box, which starts empty, is turned into a bar count by
    // SlideAmountFromText.
    return SlideAmountFromText(
        prompt.inputBox(Texts::tr("何小節ずらしますか？"), QString(), QString()));
}

bool ReportLaunch(Prompt &prompt, const Result<void> &started)
{
    if (started)
        return true;
    MessageRequest request;
    // The reason carried by the failed result is shown as it is, with no text added.
    request.text = started.reason();
    request.buttons = Buttons::Ok;
    request.icon = Icon::Exclamation;
    prompt.message(request);
    return false;
}

ViewOutcome AskAndViewInSimulator(Launcher &launcher, Prompt &prompt, const QString &simulatorPath,
                                  bool dirty, const std::function<void()> &save,
                                  const std::function<QString()> &fileName)
{
    if (dirty) {
        MessageRequest request;
        request.text = Texts::tr("保存しますか？");
        request.caption = ProgramTitle();
        request.buttons = Buttons::YesNoCancel;
        request.icon = Icon::Question;
        // Only Yes and No go on to the launch; any other answer returns Canceled before anything
        // is started.
        switch (prompt.message(request)) {
        case Answer::Yes:
            // A null save callback is skipped, and the launch goes ahead whether or not the save
            // worked.
            if (save)
                save();
            break;
        case Answer::No:
            break;
        default:
            return ViewOutcome::Canceled;
        }
    }
    const Result<void> started =
        ViewInSimulator(launcher, simulatorPath, fileName ? fileName() : QString());
    return ReportLaunch(prompt, started) ? ViewOutcome::Started : ViewOutcome::StartFailed;
}

} // namespace Voske
