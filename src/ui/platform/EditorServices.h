#pragma once

#include "session/Services.h"

#include <memory>

class QWidget;

namespace Voske {

class QtPrompt;

// The services the editor runs on: those given, and the Qt ones (message
// boxes and file dialogs, beeper, launcher, clocks, sound device, song
// decoder) for every one left out, owned here. The program's main() makes
// one with nothing given; tests and benchmarks make theirs the same way with
// their scripted stand-ins, so all of them run on the same set.
class EditorServices
{
public:
    explicit EditorServices(const Services &given);
    ~EditorServices();
    EditorServices(const EditorServices &) = delete;
    EditorServices &operator=(const EditorServices &) = delete;

    const Services &services() const { return m_services; }

    // The Qt message boxes and file dialogs open over this window; the
    // prompt made here has no window until it is told one.
    void setDialogOwner(QWidget *owner);

private:
    Services m_services;
    std::unique_ptr<QtPrompt> m_prompt;
    std::unique_ptr<Beeper> m_beeper;
    std::unique_ptr<Launcher> m_launcher;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<SoundOutput> m_soundOutput;
    std::unique_ptr<ElapsedClock> m_elapsedClock;
    std::unique_ptr<SongDecoder> m_songDecoder;
};

} // namespace Voske
