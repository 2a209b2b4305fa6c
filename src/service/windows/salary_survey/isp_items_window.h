#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

namespace morvel::service {

class IspEmployerWindow;
class SurveyCardWindow;

// TForm57 "Podklady pro zadání datových údajů za zaměstnance:": the 73 items of the salary
// survey with their sources; only the sources marked ">>>" are edited. Closing writes ISP_1.txt.
class IspItemsWindow : public QDialog {
    Q_OBJECT
public:
    explicit IspItemsWindow(QWidget* parent = nullptr);

    // Nacti_parametry: the sources of the payroll folder's ISP_1.txt (or the defaults).
    void open(const QString& payroll_folder, int year);
    QStringList sources() const;
    QTableWidget* grid() const { return StringGrid1_; }
    // proved_kontrolu: marks the rejected rows and enables "Pokračovat" only without any.
    void check();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill_grid();
    void open_card_completion();
    void open_employer();

    QString folder_;
    int year_ = 0;
    QStringList sources_;
    QTableWidget* StringGrid1_;
    QLabel* Label24_;
    QPushButton* Button3_;
    IspEmployerWindow* employer_ = nullptr;
    SurveyCardWindow* cards_ = nullptr;
};

} // namespace morvel::service
