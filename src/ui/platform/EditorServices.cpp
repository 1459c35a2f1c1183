/*
 * Fills each service left null in the given set with a Qt or system one owned here, and keeps
 * every given service as it is. Only the prompt made here can later be pointed at a window,
 * through setDialogOwner.
 */
#include "ui/platform/EditorServices.h"

#include "media/GstSongDecoder.h"
#include "media/QtSoundOutput.h"
#include "ui/platform/QtPlatform.h"

namespace Voske {

namespace {

// A service left out: a Qt one, owned by `own`.
template<typename Concrete, typename Service, typename Owned>
void provide(Service *&service, std::unique_ptr<Owned> &own)
{
    // A given service is never replaced, so its owner slot stays empty and nothing here deletes
    // it.
    if (!service) {
        own = std::make_unique<Concrete>();
        service = own.get();
    }
}

} // namespace

EditorServices::EditorServices(const Services &given) : m_services(given)
{
    provide<QtPrompt>(m_services.prompt, m_prompt);
    provide<QtBeeper>(m_services.beeper, m_beeper);
    provide<QtLauncher>(m_services.launcher, m_launcher);
    provide<SystemClock>(m_services.clock, m_clock);
    provide<QtSoundOutput>(m_services.soundOutput, m_soundOutput);
    provide<SystemElapsedClock>(m_services.elapsedClock, m_elapsedClock);
    provide<GstSongDecoder>(m_services.songDecoder, m_songDecoder);
}

EditorServices::~EditorServices() = default;

void EditorServices::setDialogOwner(QWidget *owner)
{
    // m_prompt is set only when no prompt was given, so a given prompt keeps whatever owner it
    // had.
    if (m_prompt)
        m_prompt->setOwner(owner);
}

} // namespace Voske
