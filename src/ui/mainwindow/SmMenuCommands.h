#pragma once

namespace Voske {

class MenuCommandHost;

// "SM形式で書き出し(&E)..." and "SM形式から読み込み(&I)..." of the File menu:
// the chart to and from the StepMania format.
void InstallSmMenu(MenuCommandHost &window);

} // namespace Voske
