#pragma once

#include "base/Platform.h"
#include "chart/model/GridState.h"
#include "settings/ExternalApps.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Voske {

class ChartSession;
class ChartViewWindow;
struct Chart;
struct ChartSong;

// What the menu commands (MenuCommands, SmMenuCommands, PlaybackMenuCommands)
// need of the main window, and nothing more: their menu items, the window's
// long-operation mechanism and status line, the bar being edited, the skin,
// and the document commands they call. The open chart itself is the
// session's.
class MenuCommandHost
{
public:
    virtual ~MenuCommandHost() = default;

    // The menu items that the command files give their commands.
    enum class Item {
        None,
        FileSave,
        FileExportSm,
        FileImportSm,
        SongEditInfo,
        SongMusic,
        SongDetectTempo,
        SongOffsetBeatEarlier,
        SongOffsetBeatLater,
        StepBarPreview,
        StepSlide,
        StepBarCopy,
        StepCompress,
        StepConvertToCouple,
        StepStatistics,
        StepDraft,
        ViewPlay,
        ViewAssistTick,
        ViewLoop,
        ViewRecord,
        ViewPlaytest,
        ViewAutoplay,
        OptionSkinsel,
        OptionSkinMaker,
        OptionPlaytest,
        OptionImportINIFile,
        OptionRegisterApp,
        OptionQUIVBoot,
        OptionQUIVView,
        OptionP3XUnlinkerBoot,
        OptionP3XEditorBoot,
    };

    // Whether a command may start while a long operation runs. Most may not:
    // the chart must not change under the operation. Those that only show
    // something or change the program's settings may.
    enum class WhileBusy { Refused, Runs };

    // Gives a menu item its command. Until then the item stays disabled,
    // whatever the enabling rules say; afterwards it follows them. The host
    // refuses the command while a long operation runs, unless it Runs then.
    virtual void setCommand(Item item, const std::function<void()> &command,
                            WhileBusy whileBusy = WhileBusy::Refused) = 0;
    // Runs an item's command as choosing the item does, also from another
    // window's key.
    virtual void runCommand(Item item) = 0;
    // Enables or disables a menu item by a rule of the chart; an item without
    // its command, or running as a long operation, stays disabled meanwhile.
    virtual void setItemEnabled(Item item, bool enabled) = 0;
    virtual void setItemChecked(Item item, bool checked) = 0;
    // Runs a long operation with the window's progress: its own menu item is
    // disabled meanwhile, and no other command that changes the chart (nor
    // closing) can run until it ends. False, running nothing, while another
    // long operation runs.
    virtual bool runLongOperation(Item ownItem,
                                  const std::function<void(ProgressSink &)> &operation) = 0;
    // A short line in the status bar's first panel, its explanation as the
    // panel's tip; empty text clears both.
    virtual void showStatus(const QString &text, const QString &detail) = 0;

    // The parent of the dialogs the commands show.
    virtual QWidget *dialogParent() = 0;
    virtual ChartSession &session() = 0;
    virtual Launcher &launcher() = 0;
    virtual QString programDirectory() const = 0;

    // The bar being edited.
    virtual GridState gridState() const = 0;
    virtual QString barText() const = 0;
    // Whether the grid takes a bar (a bar number is given).
    virtual bool isGridEnabled() const = 0;
    // The song dialog took a player kind: 1P only is chosen, 2P only is
    // offered unless the kind is Single, which alone offers the conversion
    // to Couple.
    virtual void playerKindApplied(int kind) = 0;

    // The skin root and the selected skin; selecting one puts it on the windows.
    virtual QString skinRoot() const = 0;
    virtual QString selectedSkin() const = 0;
    virtual void selectSkin(const QString &name) = 0;

    // The registered programs as the last refreshAppMenus read them; reads
    // them again and enables their items.
    virtual const RegisteredApps &registeredApps() const = 0;
    virtual void refreshAppMenus() = 0;

    // The document commands as the File menu runs them, with their questions
    // and reports. saveChart returns whether the chart was written;
    // saveChangesFirst whether nothing unsaved is lost.
    virtual bool saveChart() = 0;
    virtual bool saveChangesFirst() = 0;
    // A chart made from another format, untitled with unsaved changes, with
    // its song.
    virtual void showImportedChart(const Chart &chart, const std::optional<ChartSong> &song) = 0;
    // Opens a chart file as Open does once its questions are answered.
    virtual void openChartFile(const QString &path) = 0;

    // The chart view, shown and raised (created on first use); whether it shows.
    virtual void showChartView() = 0;
    virtual bool isChartViewShown() const = 0;
    // The chart view window; none until first shown.
    virtual ChartViewWindow *chartView() const = 0;
};

} // namespace Voske
