#pragma once

namespace Voske {

class ChartViewWindow;
class MenuCommandHost;

// "音声ファイルの設定(&M)..." of the Song menu, "再生/停止(&P)" and
// "アシストティック(&A)" of the View menu; what plays is seen in the chart view.
void InstallPlaybackMenu(MenuCommandHost &window);

// The chart view shows playback: the play line it scrolls under, the song's
// waveform beside the chart, F5 and Esc.
void ShowPlaybackIn(ChartViewWindow &view, MenuCommandHost &window);

} // namespace Voske
