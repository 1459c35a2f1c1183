#pragma once

// The main window on scripted services in a temporary program directory,
// with its controls found by name, as the window tests drive it.

#include "support/EditorParts.h"
#include "support/Fakes.h"
#include "support/MainWindowControls.h"

#include "session/ChartPlayback.h"
#include "session/Services.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Voske::Testing {

class MainWindowFixture : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    CountingBeeper beeper;
    RecordingLauncher launcher;
    FixedClock clock;
    // Made as main() makes them, and ended in the reverse order.
    std::unique_ptr<EditorServices> editorServices;
    std::unique_ptr<ChartSession> chartSession;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MainWindowControls> ui;

    QString path(const QString &name) const { return dir.filePath(name); }
    QString settings() const { return SettingsFilePath(dir.path()); }

    // What the window is given; a fixture adds what its tests need.
    virtual Services services()
    {
        Services s;
        s.prompt = &prompt;
        s.beeper = &beeper;
        s.launcher = &launcher;
        s.clock = &clock;
        s.programDirectory = dir.path();
        s.translationDirectories = {QStringLiteral(VOSKE_BINARY_DIR "/src")};
        return s;
    }

    // A new window, not yet started.
    MainWindow &make()
    {
        ui.reset();
        MakeEditor(services(), editorServices, chartSession, window);
        ui = std::make_unique<MainWindowControls>(*window);
        return *window;
    }

    // A new window started as the program starts it, with the chart of the
    // command line.
    MainWindow &open(const QString &commandLine = QString())
    {
        make();
        window->start(commandLine);
        return *window;
    }

    // The window as its menu commands reach it.
    MenuCommandHost &host() { return *window; }

    // Answers a modal dialog once it shows.
    template<typename Dialog>
    void whenShown(const std::function<void(Dialog &)> &answer)
    {
        QTimer::singleShot(0, [answer] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }
};

// The same window playing to a scripted sound output on a clock the test
// moves, for tests of playback and of what follows it.
class PlayingMainWindowFixture : public MainWindowFixture
{
protected:
    ScriptedSoundOutput sound;
    ManualElapsedClock elapsed;

    // The window and the session play to the sound and clock above, so they
    // end before them.
    ~PlayingMainWindowFixture() override
    {
        ui.reset();
        window.reset();
        chartSession.reset();
    }

    Services services() override
    {
        Services s = MainWindowFixture::services();
        s.soundOutput = &sound;
        s.elapsedClock = &elapsed;
        return s;
    }

    QAction *item(const char *name) const { return ui->named<QAction>(name); }
    ChartPlayback &playback() const { return window->playback(); }

    void setChart(const QString &tempo, const QStringList &lines)
    {
        ChartHeader header = window->document().header();
        header.tempo = tempo;
        window->document().setHeader(header);
        window->document().setLines(lines);
    }
};

} // namespace Voske::Testing
