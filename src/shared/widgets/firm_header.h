#pragma once
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace morvel {

// The white top bar of a module's main window (pnHlava): the module's name, the firm label
// (lbFirma) and "Změnit" (btZmenit), which drops down the firm list (cbFirmy) in the label's place.
// The window decides what a firm change means; the bar only offers the list and reports the choice.
class FirmHeader : public QWidget {
public:
    FirmHeader(const QString& module_title, QWidget* parent);

    // A further button after "Změnit".
    void addButton(QWidget* button);
    void setFirmText(const QString& text);
    QString firmText() const;

    // Shows the firms (real folder names; the list shows them in capitals) with `current`
    // selected, in place of the label, dropped down. "Změnit" is disabled meanwhile.
    void openFirmList(const QStringList& firms, const QString& current);
    // Closes an open list without a choice; false when none was open.
    bool leaveFirmList();

    // What the window does: "Změnit" clicked; the list closed, with a choice or without (the
    // label and "Změnit" are back); then, when the user chose one, the firm.
    std::function<void()> onChange;
    std::function<void()> onListClosed;
    std::function<void(const QString& firm)> onChosen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeList();

    QLabel* firmLabel_;
    QComboBox* firmList_;
    QPushButton* changeButton_;
};

// The picture under a main window's menu, stretched over `body`; a double click lets the user
// choose another one while `may_choose` says a firm is open.
QLabel* add_background_picture(QWidget* body, const QString& object_name, std::function<bool()> may_choose);

// Centres the window on its screen the first time it is shown.
void centre_on_first_show(QWidget* window);

} // namespace morvel
