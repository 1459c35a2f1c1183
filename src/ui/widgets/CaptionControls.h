#pragma once

#include <QLabel>
#include <QPushButton>

namespace Voske {

// Controls whose caption is centred on its ink and access-key underline
// instead of on the font's line height. The main window's 15-pixel controls
// are lower than a Japanese font's line, and centring the line cut off the
// underline and the feet of the letters.

// A push button, or a check box or option button drawn as one.
class CaptionButton final : public QPushButton
{
    Q_OBJECT

public:
    explicit CaptionButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A one-line label, such as a status bar panel.
class CaptionLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Voske
