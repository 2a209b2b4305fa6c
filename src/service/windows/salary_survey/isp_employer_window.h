#pragma once
#include "service/core/salary_survey/isp_employer.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace morvel {
class TkvComboBox;
class TkvEdit;
}

namespace morvel::service {

class IspResultsWindow;

// TForm59 "Podklady pro zadání datových údajů za zaměstnavatele": the employer's items, kept in
// ISP_2.txt, and the processing run that fills ISP.db for the results window.
class IspEmployerWindow : public QDialog {
    Q_OBJECT
public:
    explicit IspEmployerWindow(QWidget* parent = nullptr);

    // What "Pokračovat" of the items window hands over; loads ISP_2.txt (Vyplnit_formular) and
    // shows whether ISP.db exists.
    void open(const QString& payroll_folder, int year, const QString& caption, const QStringList& sources);
    IspEmployer employer() const;
    // "Zpracuj data".
    void run();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void show_employer(const IspEmployer& employer);
    void show_table_state();
    void open_results();
    IspResultsWindow& results();

    QString folder_;
    int year_ = 0;
    QStringList sources_;
    QList<TkvEdit*> edits_;  // Edit1 .. Edit16
    TkvComboBox* scKolektivniSmlouva_;
    QLabel* lbPostup_;
    QLabel* lbBylVytvoren_;
    QProgressBar* ProgressBar1_;
    QPushButton* Button2_;
    QPushButton* Button3_;
    IspResultsWindow* results_ = nullptr;
};

} // namespace morvel::service
