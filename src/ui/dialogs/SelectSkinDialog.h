#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace Voske {

// Lists the skins beside the program with a preview of the highlighted one.
// Whichever way it closes, the highlighted skin is the choice: there is no
// cancel.
class SelectSkinDialog : public QDialog
{
    Q_OBJECT

public:
    // skinSelected: the skin chosen so far (empty for none), highlighted when
    // it is listed under exactly that name.
    SelectSkinDialog(const QString &programDirectory, const QString &skinSelected,
                  QWidget *parent = nullptr);

    // Shows the dialog modally and returns the chosen skin's name.
    static QString run(const QString &programDirectory, const QString &skinSelected,
                       QWidget *parent);

    // The highlighted skin: empty for "(None)" and when nothing is highlighted.
    QString SkinSelected() const;

    QPlainTextEdit *m_skinDescriptionEdit; // wraps within its box

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_skinListLabel;
    QListWidget *m_skinList;
    QLabel *m_skinTitleLabel;
    QLineEdit *m_skinTitleEdit;
    QLabel *m_skinAuthorLabel;
    QLineEdit *m_skinAuthorEdit;
    QLabel *m_descriptionLabel;
    QLabel *m_skinPicturesLabel;
    QLabel *m_winBackImage;
    QLabel *m_previewBackImage;
    QLabel *m_frontArrowImage;
    QLabel *m_leftArrowImage;
    QLabel *m_rightArrowImage;
    QLabel *m_backArrowImage;
    QLabel *m_leftDefaultImage;
    QLabel *m_backDefaultImage;
    QLabel *m_frontDefaultImage;
    QLabel *m_rightDefaultImage;
    QPushButton *m_closeButton;

    void buildControls();
    void showSelectedSkin();

    QString m_skinRoot;
};

} // namespace Voske
