#include "Fakes.h"

#include "audio/ChartTiming.h"

#include <gtest/gtest.h>

namespace Voske::Testing {

namespace {
template<typename T>
T take(std::deque<T> &queue, const char *what, const T &fallback)
{
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        return fallback;
    }
    const T value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

Answer ScriptedPrompt::message(const MessageRequest &request)
{
    messages.append(request);
    return take(answers, "message box", Answer::Cancel);
}

QString ScriptedPrompt::inputBox(const QString &prompt, const QString &, const QString &)
{
    inputPrompts.append(prompt);
    return take(inputs, "input box", QString());
}

std::optional<QString> ScriptedPrompt::openFile(const FileDialogRequest &request)
{
    openRequests.append(request);
    return take(openPaths, "open dialog", std::optional<QString>());
}

std::optional<QString> ScriptedPrompt::saveFile(const FileDialogRequest &request)
{
    saveRequests.append(request);
    return take(savePaths, "save dialog", std::optional<QString>());
}

std::optional<RgbColor> ScriptedPrompt::chooseColor(const RgbColor &)
{
    return take(colors, "colour dialog", std::optional<RgbColor>());
}

QList<qint16> ScriptedSoundOutput::pull(qint64 frames)
{
    QList<qint16> samples(frames * ChannelCount);
    EXPECT_NE(source, nullptr);
    if (source) {
        EXPECT_EQ(source->readFrames(samples.data(), frames), frames);
    }
    return samples;
}

} // namespace Voske::Testing

namespace Voske {
void PrintTo(const Chart &chart, std::ostream *os)
{
    const ChartHeader &h = chart.header;
    *os << "{title=" << h.SongTitle.toStdString() << " mode=" << h.StepMode
        << " player=" << h.StepPlayer << " level=" << h.StepDifficulity << " lines="
        << chart.lines.join(QLatin1Char(' ')).toStdString() << "}";
}
} // namespace Voske
