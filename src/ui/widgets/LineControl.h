#pragma once

#include <QWidget>

namespace Voske {

// A line drawn as a control: it fills its whole rectangle with its palette's
// window-text colour (which a skin sets). A thin frame drawn as a pen stroke
// falls between device pixel rows at fractional scale factors and vanishes;
// a filled rectangle keeps at least one device pixel at any scale.
class LineControl final : public QWidget
{
    Q_OBJECT

public:
    explicit LineControl(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Voske
