#pragma once

#include "support/EditorParts.h"
#include "support/Fakes.h"

#include "chart/model/ChartDocument.h"
#include "session/SongSync.h"
#include "settings/Language.h"

#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace Voske::Testing {

// Every window of the program, built as its command builds it, with the
// caption it must carry: for checks that must hold for each of them.
class EveryWindow
{
public:
    struct Entry
    {
        QString name;
        QString caption;
        std::function<std::unique_ptr<QWidget>()> make;
    };

    EveryWindow();
    const std::vector<Entry> &entries() const { return m_entries; }

    // A chart file for the main window to open at its start.
    QString chartPath() const;

private:
    QTemporaryDir m_program;
    ScriptedPrompt m_prompt;
    FixedClock m_clock;
    ChartDocument m_document;
    std::vector<Entry> m_entries;
    // The services and session of the main window last made; the window is the caller's.
    std::unique_ptr<EditorParts> m_mainWindowParts;
    std::unique_ptr<EditorParts> m_chartViewOwner; // the editor a chart view belongs to
    std::unique_ptr<EditorParts> m_songSyncOwner; // the session the tempo window reads
    std::unique_ptr<SongSync> m_songSync;
};

// The texts of the windows made meanwhile in a language: the built
// translation is installed for the scope's length, Japanese comes back after.
class LanguageScope
{
public:
    explicit LanguageScope(Language language);
    ~LanguageScope();
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;
};

// How wide a control's caption is as drawn and how wide the room its frame
// leaves; nothing for a control without one or whose text wraps.
struct CaptionFit
{
    int needed = 0;
    int available = 0;
};
std::optional<CaptionFit> CaptionFitOf(QWidget *w);

// Both languages, for checks that must hold in each.
inline constexpr Language BothLanguages[] = {Language::Japanese, Language::English};
inline const char *LanguageName(Language language)
{
    return language == Language::English ? "English" : "Japanese";
}

} // namespace Voske::Testing
