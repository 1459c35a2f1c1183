#pragma once

// What the benchmarks of the windows share. Their main() (WindowBenchMain.cpp)
// sets the application up as the editor does, offscreen unless a display is
// chosen (QT_QPA_PLATFORM=xcb times a real X server).

#include "base/Platform.h"

namespace Voske::Bench {

class QuietBeeper final : public Beeper
{
public:
    void beep() override {}
};

} // namespace Voske::Bench
