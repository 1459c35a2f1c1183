#pragma once

#include <QWidget>

class QTextBrowser;

namespace Voske {

// The help window: shows the help file, an HTML guide, from its contents page.
// A missing or unreadable help file is reported in the window itself.
class HelpWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *owner = nullptr);

    void openContents(const QString &helpFile);
    // Shows the window in front, centred over the owner when it was hidden.
    void showOver(QWidget *owner);
    QTextBrowser *browser() const { return m_browser; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTextBrowser *m_browser;
};

} // namespace Voske
